// strakel-cli report MODEL.fei OUT.pdf [--units TEXT]: analyses the model as Calculate does
// and writes an A4 report through Qt's PDF writer that a checker can follow: the model's
// description, file, date and program; the units; the materials and properties with the
// elements that use them; the restraints and loads; the model and its deformed shape; the
// largest displacement; the reaction at every restrained node and the balance of reactions
// against loads; von Mises stress as filled bands with the extremes of every stress component
// or, for rods, every rod's axial force and stress and the rods coloured by it. Long tables
// continue on further pages and every page says "page N of M". Text is black and the colour
// bars are marked at round values, so the report reads when printed in black and white. The PDF is
// written beside OUT and renamed into place. Exit 0 on success, 1 with a message when the model
// cannot be read or analysed or the PDF cannot be written, 2 for a wrong command line.
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/error_estimate.h"
#include "cli_commands.h"
#include "common/format.h"
#include "common/version.h"
#include "display/bands.h"
#include "display/contours.h"
#include "display/load_labels.h"
#include "display/model_view.h"
#include "graphics/host.h"
#include "model/store.h"
#include "model_session.h"
#include "platform/headless_host.h"
#include "platform/painter_surface.h"
#include "ui/report_figures.h"

namespace strakel::cli {

namespace {

constexpr const char* kUsage = "usage: strakel-cli report MODEL.fei OUT.pdf [--units TEXT]\n";
// The pictures are drawn as the window draws a region of this many pixels.
constexpr int kPictureWidth = 1200, kPictureHeight = 800;
constexpr int kVonMises = 9;
// Above this many nodes the numbers of nodes and elements would bury the model picture.
constexpr int kNumberedNodes = 500;
// Pictures are this wide on the page and kept together with their heading.
constexpr double kPictureWidthMm = 174.0;
constexpr double kPictureMm = kPictureWidthMm * kPictureHeight / kPictureWidth + 2.0;
// The PDF's resolution in dots per inch.
constexpr int kResolution = 600;

// The report's typeface, set without ligatures so that its text searches and copies as typed
// ("fi", not one glyph).
QFont reportFont() {
    QFont f("DejaVu Sans");
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// The width of TEXT in FONT, in millimetres on the page: measured as the PDF writer sets it,
// at its resolution, so that the pass that counts pages and the pass that draws them agree.
double textWidthMm(const QString& text, const QFont& font) {
    static const QImage device = [] {
        QImage image(8, 8, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kResolution / 0.0254));
        image.setDotsPerMeterY(qRound(kResolution / 0.0254));
        return image;
    }();
    return QFontMetricsF(font, &device).horizontalAdvance(text) * 25.4 / kResolution;
}

// TEXT broken between words into lines of at most WIDTH millimetres (a little less, for what
// the measure and the writer may differ by); a word longer than a line is broken itself.
std::vector<QString> wrapped(const QString& text, const QFont& font, double width) {
    const double room = width * 0.97;
    std::vector<QString> lines;
    QString current;
    auto fits = [&](const QString& t) { return textWidthMm(t, font) <= room; };
    for (QString word : text.split(' ', Qt::SkipEmptyParts)) {
        const QString joined = current.isEmpty() ? word : current + ' ' + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.isEmpty()) lines.push_back(current);
        current.clear();
        while (!fits(word) && word.size() > 1) {
            qsizetype n = word.size() - 1;
            while (n > 1 && !fits(word.left(n)))
                --n;
            lines.push_back(word.left(n));
            word = word.mid(n);
        }
        current = word;
    }
    if (!current.isEmpty() || lines.empty()) lines.push_back(current);
    return lines;
}

// Pages laid out in millimetres from the top-left corner, written in lines of text, tables and
// pictures; whatever does not fit below goes on a new page. Without a writer nothing is drawn
// and only the pages are counted, so that a second pass can number them "page N of M".
class Page {
  public:
    Page(QPdfWriter* writer, int pages, QString footer)
        : writer_(writer), pages_(pages), footer_(std::move(footer)) {
        if (writer_) {
            painter_.emplace(writer_);
            dotsPerMm_ = writer_->resolution() / 25.4;
        }
    }
    bool active() const { return !painter_ || painter_->isActive(); }
    int pages() const { return page_; }
    void newPage() {
        if (painter_) {
            drawFooter();
            writer_->newPage();
        }
        ++page_;
        y_ = kTop;
    }
    // Starts a new page unless MM more millimetres fit on this one.
    void room(double mm) {
        if (y_ + mm > kBottom) newPage();
    }
    // A heading kept on one page with the FOLLOWING millimetres after it, broken between words
    // into lines that fit the page.
    void heading(const QString& text, double points, double following = 12.0) {
        const QFont f = font(points, true);
        const std::vector<QString> lines = wrapped(text, f, kRight - kLeft);
        room(points * 0.55 * static_cast<double>(lines.size()) + following);
        for (const QString& l : lines)
            line(l, f, points * 0.55);
    }
    // The title, broken between words into lines that fit the page.
    void title(const QString& text) { heading(text, 15); }
    // A paragraph, broken between words into lines that fit the page.
    void text(const QString& text, double points = 10.0) {
        const QFont f = font(points, false);
        for (const QString& l : wrapped(text, f, kRight - kLeft)) {
            room(6.0);
            line(l, f, points * 0.46);
        }
    }
    void gap(double mm) { y_ += mm; }
    // Rows of cells at the given column positions (mm from the left margin), each cell broken
    // into lines that fit its column; the first row is the bold heading, written again at the
    // top of every page the table continues on.
    void table(const std::vector<std::vector<QString>>& rows, const std::vector<double>& columns) {
        if (rows.empty()) return;
        room(12.0);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r > 0 && y_ + rowHeight(rows[r], columns, false) > kBottom) {
                newPage();
                row(rows[0], columns, true);
            }
            row(rows[r], columns, r == 0);
        }
    }
    // A picture of the view as the window draws it, framed, height from the width; NOTE is
    // written at its top left.
    void picture(double widthMm, const std::function<void()>& draw, const QString& note = {}) {
        custom(widthMm, [&](QPainter& p) {
            platform::PainterSurface surface(p, kPictureWidth, kPictureHeight);
            platform::Surface* window = graphics::graphicsTarget.surface;
            graphics::graphicsTarget.surface = &surface;
            draw();
            graphics::graphicsTarget.surface = window;
            if (note.isEmpty()) return;
            QFont f = reportFont();
            f.setPixelSize(22);
            p.setFont(f);
            // On a white ground, so that it reads over a dense mesh.
            const QRectF ground = QFontMetricsF(f, p.device())
                                      .boundingRect(note)
                                      .translated(12, kPictureHeight - 14)
                                      .adjusted(-4, -2, 4, 2);
            p.fillRect(ground, Qt::white);
            p.setPen(Qt::black);
            p.drawText(QPointF(12, kPictureHeight - 14), note);
        });
    }
    // A picture drawn straight on the page in a box of kPictureWidth x kPictureHeight units.
    void custom(double widthMm, const std::function<void(QPainter&)>& draw) {
        const double heightMm = widthMm * kPictureHeight / kPictureWidth;
        room(heightMm + 2.0);
        if (painter_) {
            QPainter& p = *painter_;
            const QRectF box(mm(kLeft), mm(y_), mm(widthMm), mm(heightMm));
            p.save();
            p.translate(box.topLeft());
            p.scale(box.width() / kPictureWidth, box.height() / kPictureHeight);
            p.setClipRect(QRect(0, 0, kPictureWidth, kPictureHeight));
            draw(p);
            p.restore();
        }
        y_ += heightMm + 2.0;
    }
    bool finish() {
        if (!painter_) return true;
        drawFooter();
        return painter_->end();
    }

  private:
    static constexpr double kLeft = 18.0, kTop = 16.0, kRight = 192.0, kBottom = 278.0,
                            kFooter = 287.0;
    double mm(double v) const { return v * dotsPerMm_; }
    static QFont font(double points, bool bold) {
        QFont f = reportFont();
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    void line(const QString& text, const QFont& f, double advance) {
        y_ += advance;
        if (painter_) {
            painter_->setFont(f);
            painter_->setPen(Qt::black);
            painter_->drawText(QPointF(mm(kLeft), mm(y_)), text);
        }
        y_ += 1.4;
    }
    static constexpr double kRowLine = 4.2, kCellPoints = 9.5;
    // The width of column C: to the next column, or to the right margin for the last.
    static double columnWidth(const std::vector<double>& columns, std::size_t c) {
        return (c + 1 < columns.size() ? columns[c + 1] - 2.0 : kRight - kLeft) - columns[c];
    }
    static double rowHeight(const std::vector<QString>& cells, const std::vector<double>& columns,
                            bool bold) {
        std::size_t lines = 1;
        for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c)
            lines = std::max(
                lines, wrapped(cells[c], font(kCellPoints, bold), columnWidth(columns, c)).size());
        return kRowLine * static_cast<double>(lines) + 0.8;
    }
    void row(const std::vector<QString>& cells, const std::vector<double>& columns, bool bold) {
        const double height = rowHeight(cells, columns, bold);
        if (painter_) {
            painter_->setFont(font(kCellPoints, bold));
            painter_->setPen(Qt::black);
            for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
                const std::vector<QString> lines =
                    wrapped(cells[c], font(kCellPoints, bold), columnWidth(columns, c));
                for (std::size_t k = 0; k < lines.size(); ++k)
                    painter_->drawText(QPointF(mm(kLeft + columns[c]),
                                               mm(y_ + 3.6 + kRowLine * static_cast<double>(k))),
                                       lines[k]);
            }
        }
        y_ += height;
        if (bold && painter_) {
            painter_->setPen(QPen(Qt::black, mm(0.2)));
            painter_->drawLine(QPointF(mm(kLeft), mm(y_ - 0.8)), QPointF(mm(kRight), mm(y_ - 0.8)));
        }
    }
    void drawFooter() {
        QPainter& p = *painter_;
        p.setFont(font(8.5, false));
        p.setPen(Qt::black);
        p.drawText(QPointF(mm(kLeft), mm(kFooter)), footer_);
        const QString number = QString("page %1 of %2").arg(page_).arg(pages_);
        const double width = p.fontMetrics().horizontalAdvance(number);
        p.drawText(QPointF(mm(kRight) - width, mm(kFooter)), number);
    }
    QPdfWriter* writer_;
    std::optional<QPainter> painter_;
    int pages_;
    QString footer_;
    int page_ = 1;
    double dotsPerMm_ = 1.0;
    double y_ = kTop;
};

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Values as the listing writes them, blanks removed: displacements and forces (E16.5).
QString listingE(double v) {
    return q(fmt::E(v, 16, 5)).trimmed();
}
// A value in full, whatever its size: seven significant digits, where a fixed field would
// run out of room.
QString fullText(double v) {
    return q(display::significantText(v, 7));
}

QString sumText(double v) {
    return q(display::significantText(v, 6));
}

// The line that describes the model: the title line after CONTROL unless it is the blank or
// "A Title" that every saved file carries, otherwise the file's first comment; empty when
// neither says anything.
QString modelDescription(const std::string& path) {
    std::ifstream in(path);
    std::string line, comment;
    bool control = false;
    auto trim = [](std::string s) {
        const auto a = s.find_first_not_of(" \t\r");
        const auto b = s.find_last_not_of(" \t\r");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (control) {
            if (!t.empty() && t != "A Title" && t[0] != '!') return q(t);
            break;
        }
        if (t.rfind('!', 0) == 0 && comment.empty()) comment = trim(t.substr(1));
        std::string upper = t;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        control = upper == "CONTROL";
    }
    return q(comment);
}

struct ReportContext {
    std::string model;   // the model file as given
    std::string out;     // the report's file as given
    std::string warning; // the analysis's warning, if any
    QString units;       // as given with --units, empty when not
    QString description;
    QString date;
};

// The view after Open (no results shown), with numbers only while they can be read, and the
// loads' values at their arrows where they fit.
void drawModel() {
    auto& a = model::ANALYSIS;
    const auto kept = std::make_tuple(a.IVALID, a.IDRAW_NN, a.IDRAW_EN, a.IDRAW_NM);
    a.IVALID = 0;
    // Markers of thousands of nodes would blacken the mesh as their numbers would bury it.
    if (model::DATA2.NCONT(model::TOTNOD) > kNumberedNodes)
        a.IDRAW_NN = a.IDRAW_EN = a.IDRAW_NM = 0;
    display::fitAndDraw();
    display::drawLoadValues();
    std::tie(a.IVALID, a.IDRAW_NN, a.IDRAW_EN, a.IDRAW_NM) = kept;
}

// The deformed shape over the undeformed mesh at the given magnification, without numbers.
void drawDeformed(double scale) {
    auto& a = model::ANALYSIS;
    auto& cp = model::CONTOUR_PLOT;
    const auto kept = std::make_tuple(a.IDRAW_NN, a.IDRAW_NM, a.IDRAW_EN, a.IDRAW_DG, a.DEF_SCALE,
                                      cp.ICONTOUR, cp.filledBands);
    a.IDRAW_NN = a.IDRAW_NM = a.IDRAW_EN = 0;
    a.IDRAW_DG = 1;
    a.DEF_SCALE = scale;
    cp.ICONTOUR = 0;
    cp.filledBands = 0;
    display::fitAndDraw();
    std::tie(a.IDRAW_NN, a.IDRAW_NM, a.IDRAW_EN, a.IDRAW_DG, a.DEF_SCALE, cp.ICONTOUR,
             cp.filledBands) = kept;
}

// The von Mises bands, or for a model of rods alone its rods coloured by axial force.
void drawBands() {
    auto& a = model::ANALYSIS;
    auto& cp = model::CONTOUR_PLOT;
    const auto kept = std::make_tuple(a.IDRAW_NN, a.IDRAW_NM, a.IDRAW_EN, cp.ICOMP, cp.filledBands);
    // Numbers and markers would hide the bands at this size.
    a.IDRAW_NN = a.IDRAW_NM = a.IDRAW_EN = 0;
    cp.ICOMP = kVonMises;
    cp.filledBands = 1;
    display::fitAndDraw();
    std::tie(a.IDRAW_NN, a.IDRAW_NM, a.IDRAW_EN, cp.ICOMP, cp.filledBands) = kept;
}

// Each element's estimated discretisation error, the largest marked.
void drawError() {
    auto& a = model::ANALYSIS;
    auto& cp = model::CONTOUR_PLOT;
    const auto kept = std::make_tuple(a.IDRAW_NN, a.IDRAW_NM, a.IDRAW_EN, cp.ICOMP, cp.filledBands);
    a.IDRAW_NN = a.IDRAW_NM = a.IDRAW_EN = 0;
    cp.ICOMP = display::kErrorComponent;
    cp.filledBands = 1;
    display::fitAndDraw();
    std::tie(a.IDRAW_NN, a.IDRAW_NM, a.IDRAW_EN, cp.ICOMP, cp.filledBands) = kept;
}

// The report's pages, laid out on PAGE: drawn when it has a writer, counted otherwise.
void layOut(Page& page, const ui::ReportFigures& f, const ReportContext& c) {
    const QString in = c.units.isEmpty() ? " (model units)" : " (" + c.units + ")";
    const bool rodsOnly = !f.rods.empty() && f.rods.size() == static_cast<std::size_t>(f.elements);

    page.title(c.description.isEmpty() ? q(display::viewTitle()) : c.description);
    page.text("Model file: " + q(c.model) + "    Analysed " + c.date + " by Strakel " +
              programVersion());
    page.text(c.units.isEmpty() ? QString("Units: as in the model file (consistent set)")
                                : "Units: " + c.units);
    page.gap(3);
    page.table({{"Problem type", "Nodes", "Elements", "Restraints", "Point loads"},
                {q(f.problem), QString::number(f.nodes), QString::number(f.elements),
                 QString::number(f.restraints), QString::number(f.loads)}},
               {0, 42, 70, 102, 136});
    page.gap(2);

    page.heading("Materials" + in, 11);
    std::vector<std::vector<QString>> materials = {{"Material", "Name", "E", "nu", "Elements"}};
    for (const ui::ModelTableRow& m : f.materials)
        materials.push_back({QString::number(m.number), q(m.name), sumText(m.first),
                             sumText(m.second), q(m.elements)});
    page.table(materials, {0, 20, 62, 94, 116});
    page.gap(2);
    const QString size = rodsOnly ? "Area" : f.rods.empty() ? "Thickness" : "Thickness or area";
    page.heading("Physical properties" + in, 11);
    std::vector<std::vector<QString>> properties = {{"Property", "Name", size, "Elements"}};
    for (const ui::ModelTableRow& m : f.properties)
        properties.push_back(
            {QString::number(m.number), q(m.name), sumText(m.first), q(m.elements)});
    page.table(properties, {0, 20, 62, 116});
    page.gap(2);
    page.heading("Restraints and loads" + in, 11);
    page.table({{"", "Count", "x", "y"},
                {"Restrained freedoms", QString::number(f.restraintsX + f.restraintsY),
                 QString::number(f.restraintsX), QString::number(f.restraintsY)},
                {"Point loads", QString::number(f.loads), "total FX " + sumText(f.loadX),
                 "total FY " + sumText(f.loadY)}},
               {0, 46, 70, 116});
    page.gap(2);
    page.heading("Restraints: prescribed displacement of every restrained node" + in, 11);
    std::vector<std::vector<QString>> restraints = {{"Node", "x", "y"}};
    for (const ui::NodeRestraint& r : f.restrainedNodes)
        restraints.push_back({QString::number(r.node), r.fixedX ? sumText(r.x) : "free",
                              r.fixedY ? sumText(r.y) : "free"});
    page.table(restraints, {0, 24, 64});
    page.text("A value of 0 is a fixed support; any other is a displacement the support imposes.",
              8.5);
    page.gap(2);
    page.heading("Point loads: the force at every loaded node, as the analysis applies it" + in,
                 11);
    std::vector<std::vector<QString>> loads = {{"Node", "FX", "FY"}};
    for (const ui::NodeLoad& l : f.loadedNodes)
        loads.push_back({QString::number(l.node), l.loadedX ? sumText(l.x) : "0",
                         l.loadedY ? sumText(l.y) : "0"});
    page.table(loads, {0, 24, 64});
    for (const ui::ReplacedLoad& r : f.replacedLoads)
        page.text(QString("Load row %1 (node %2, %3 %4) is replaced by row %5 on the same freedom: "
                          "the analysis applies the later row, and so do these totals.")
                      .arg(r.row)
                      .arg(r.node)
                      .arg(r.direction == 1 ? "FX" : "FY", sumText(r.value))
                      .arg(r.by),
                  8.5);
    page.gap(2);

    page.heading("The model", 11, kPictureMm);
    page.picture(kPictureWidthMm, drawModel);
    page.text("Each load arrow carries its value where the value fits beside it.", 8.5);
    const double magnification = ui::autoDeflectionScale();
    const QString magnified =
        "Displacements magnified " + q(display::roundedText(magnification, 3)) + " times";
    page.heading("Deformed shape", 11, kPictureMm);
    page.picture(
        kPictureWidthMm, [magnification] { drawDeformed(magnification); }, magnified);
    page.text(magnified + ": the largest is drawn as 5 % of the model's larger side.", 8.5);
    page.gap(2);
    page.heading("Largest displacement" + in, 11);
    if (f.largestDisplacement.node > 0)
        page.text(QString("Node %1: %2 (dx = %3, dy = %4)")
                      .arg(f.largestDisplacement.node)
                      .arg(listingE(f.largestDisplacement.value), listingE(f.dx), listingE(f.dy)));
    page.gap(2);

    page.heading("Reactions at the restrained nodes" + in, 11);
    std::vector<std::vector<QString>> reactions = {{"Node", "RX", "RY"}};
    for (const ui::NodeReaction& r : f.reactions)
        reactions.push_back({QString::number(r.node), r.fixedX ? listingE(r.x) : "free",
                             r.fixedY ? listingE(r.y) : "free"});
    page.table(reactions, {0, 24, 64});
    page.gap(2);
    page.heading("Equilibrium: sum of reactions against sum of applied point loads" + in, 11);
    const double scale = f.balanceScale();
    auto balance = [scale](double r, double l) {
        return QString::number(ui::relativeImbalance(r, l, scale), 'e', 1);
    };
    page.table({{"Direction", "Reactions", "Applied loads", "Reactions + loads", "Relative"},
                {"x", sumText(f.reactionX), sumText(f.loadX), sumText(f.reactionX + f.loadX),
                 f.xBalances ? balance(f.reactionX, f.loadX) : "(radial: need not balance)"},
                {"y", sumText(f.reactionY), sumText(f.loadY), sumText(f.reactionY + f.loadY),
                 balance(f.reactionY, f.loadY)}},
               {0, 24, 60, 96, 136});
    page.text("Relative: |reactions + loads| of the direction divided by the largest of the total "
              "size of all loads and the size of the reactions in x or in y (" +
                  sumText(scale) + "); near 1e-15 for a sound solution.",
              8.5);
    page.gap(2);
    page.heading("Analysis messages", 11);
    page.text(c.warning.empty() ? "The analysis finished without a warning."
                                : "Warning: " + q(c.warning));

    if (!f.rods.empty()) {
        page.newPage();
        if (rodsOnly) {
            // The bands of a model of rods alone: each rod in the colour of its axial force.
            page.heading("Rods: axial force", 11, kPictureMm);
            page.picture(kPictureWidthMm, drawBands);
            page.text(
                "Each rod in the colour of its axial force (tension positive); the colour bar "
                "is marked at round values.",
                8.5);
            page.gap(2);
        }
        page.heading("Axial force and stress of every rod" + in, 11);
        std::vector<std::vector<QString>> rows = {{"Rod", "Nodes", "Axial force", "Axial stress"}};
        for (const ui::RodForce& r : f.rods)
            rows.push_back({QString::number(r.element),
                            QString("%1-%2")
                                .arg(model::DATA1.ELDAT(r.element, 4))
                                .arg(model::DATA1.ELDAT(r.element, 5)),
                            fullText(r.force), fullText(r.stress)});
        page.table(rows, {0, 20, 50, 90});
        page.gap(2);
        page.text("Forces and stresses to seven significant digits, whatever their size (the "
                  "listing's element stresses keep six decimals in a field of twelve).",
                  8.5);
    }
    if (!f.stresses.empty()) {
        page.newPage();
        page.heading("Stress: von Mises, averaged at the nodes" + in, 11);
        page.text("Filled bands on the undeformed mesh, whose lines are drawn light and left out "
                  "around elements too small to show between them; the colour bar is marked at "
                  "round values, "
                  "and the nodes of the smallest and the largest value are marked with their "
                  "values.",
                  8.5);
        page.picture(kPictureWidthMm, drawBands);
        page.heading("Extremes of the averaged nodal stresses" + in, 11);
        std::vector<std::vector<QString>> rows = {
            {"Component", "Smallest", "at node", "Largest", "at node"}};
        for (const ui::StressExtremes& s : f.stresses)
            rows.push_back({q(s.name), q(display::stressText(s.low.value)),
                            QString::number(s.low.node), q(display::stressText(s.high.value)),
                            QString::number(s.high.node)});
        page.table(rows, {0, 40, 72, 100, 132});
        page.gap(2);
        page.text("Values as the listing's averaged nodal stresses print them: two decimals, or "
                  "four significant digits where two decimals would lose the value.",
                  8.5);
        page.text("Max Shear is the listing's: (smallest - largest principal stress) / 2, never "
                  "positive, so its largest size is in the Smallest column; the exports' tau_max "
                  "is the same size without the sign.",
                  8.5);
    }
    if (const analysis::ErrorEstimate& e = analysis::lastErrorEstimate; e.largest >= 0) {
        page.newPage();
        page.heading("Estimated discretisation error", 11);
        char text[160];
        std::snprintf(text, sizeof text,
                      "%.2g %% in the energy norm, largest in element %d (%.3g times the mean an "
                      "element would have if the error were spread evenly).",
                      e.percent, e.largest + 1, e.relative(static_cast<std::size_t>(e.largest)));
        page.text(text);
        page.text("The difference between each element's stresses and the stresses recovered by "
                  "patches around its corners, in the energy norm, over the energy of the "
                  "solution. Each element below in the colour of its error over that mean (the "
                  "colour bar's \"error / mean\"); the element of the largest error is marked. "
                  "Refine the mesh where the colours are light.",
                  8.5);
        page.picture(kPictureWidthMm, drawError);
    }
}

bool writeReport(const std::string& part, const ReportContext& c, std::string& message) {
    const ui::ReportFigures f = ui::reportFigures();
    const QString footer = q(c.model) + ", " + c.date;
    Page count(nullptr, 0, footer);
    layOut(count, f, c);

    QPdfWriter writer(q(part));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(kResolution);
    writer.setTitle("Strakel analysis report: " +
                    (c.description.isEmpty() ? q(display::viewTitle()) : c.description));
    writer.setCreator("Strakel");
    Page page(&writer, count.pages(), footer);
    if (!page.active()) {
        message = cannotWrite(c.out);
        return false;
    }
    layOut(page, f, c);
    if (!page.finish()) {
        message = cannotWrite(c.out);
        return false;
    }
    return true;
}

// Qt's notes about the platform it starts on ("XDG_RUNTIME_DIR not set" and the like) are
// not the batch tool's to pass on: only Qt's critical and fatal messages reach stderr.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "strakel-cli report: %s\n", text.toLocal8Bit().constData());
}

} // namespace

int runReport(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    QString units;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--units") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::fprintf(stderr,
                             "strakel-cli report: --units wants a text, such as \"N, "
                             "mm, MPa\"\n%s",
                             kUsage);
                return 2;
            }
            units = QString::fromStdString(args[++i]).simplified();
        } else if (args[i].rfind("--", 0) == 0) {
            std::fprintf(stderr, "strakel-cli report: unknown option %s\n%s", args[i].c_str(),
                         kUsage);
            return 2;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "strakel-cli report: wants a model file and a PDF file\n%s", kUsage);
        return 2;
    }
    if (!hasExtension(files[1], ".pdf")) {
        std::fprintf(stderr, "strakel-cli report: %s: the report must end in .pdf\n%s",
                     files[1].c_str(), kUsage);
        return 2;
    }
    if (const std::string fault = pathLengthFault(files[0], "model file"); !fault.empty()) {
        std::fprintf(stderr, "strakel-cli report: %s\n%s", fault.c_str(), kUsage);
        return 2;
    }
    for (const std::string& fault : {sameFileFault(files[0], files[1]), writeFault(files[1])})
        if (!fault.empty()) {
            std::fprintf(stderr, "strakel-cli report: %s\n", fault.c_str());
            return 1;
        }
    // Text of the PDF is set in a system font, which Qt finds only with an application; the
    // batch tool has no window, so it takes the platform that needs no display.
    const QtMessageHandler previous = qInstallMessageHandler(quietPlatformNotes);
    if (!QGuiApplication::instance()) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "strakel-cli";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) app = std::make_unique<QGuiApplication>(argc, argv);

    platform::HeadlessHost host(platform::SurfaceKind::Recording);
    ViewRequest view;
    view.model = files[0];
    view.width = kPictureWidth;
    view.height = kPictureHeight;
    view.analyse = true;
    view.sayScale = false; // the report says each picture's magnification itself
    ReportContext context;
    view.warning = &context.warning;
    const bool opened = openModelView(host, view, "report");
    qInstallMessageHandler(previous);
    if (!opened) return 1;
    context.model = files[0];
    context.out = files[1];
    context.units = units;
    display::colourBarUnits = units.toStdString();
    // The pictures are vector drawings, printed finer than their units.
    display::meshOnBandsPixels = 0.0f;
    context.description = modelDescription(files[0]);
    context.date = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm");
    std::string message;
    const QtMessageHandler kept = qInstallMessageHandler(quietPlatformNotes);
    const bool written = writeThroughPartFile(
        files[1],
        [&](const std::string& part, std::string& m) { return writeReport(part, context, m); },
        message);
    qInstallMessageHandler(kept);
    if (!written) {
        std::fprintf(stderr, "strakel-cli report: %s\n", message.c_str());
        return 1;
    }
    reportWritten(files[1]);
    return 0;
}

} // namespace strakel::cli
