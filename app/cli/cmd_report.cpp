// strakel-cli report MODEL.fei OUT.pdf: analyses the model as Calculate does and writes a
// two-page A4 report through Qt's PDF writer: the model's facts and picture, the largest
// displacement and the balance of reactions against loads on the first page; von Mises stress
// as filled bands with their colour bar and the extremes of every stress component of the
// listing's averaged table on the second. Text is black and every band limit is written, so
// the report reads when printed in black and white. The PDF is written beside OUT and renamed
// into place. Exit 0 on success, 1 with a message when the model cannot be read or analysed
// or the PDF cannot be written, 2 for a wrong command line.
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cli_commands.h"
#include "common/format.h"
#include "display/bands.h"
#include "display/model_view.h"
#include "graphics/host.h"
#include "model/store.h"
#include "model_session.h"
#include "platform/headless_host.h"
#include "platform/painter_surface.h"
#include "ui/report_figures.h"

namespace strakel::cli {

namespace {

constexpr const char* USAGE = "usage: strakel-cli report MODEL.fei OUT.pdf\n";
// The pictures are drawn as the window draws a region of this many pixels.
constexpr int kPictureWidth = 1200, kPictureHeight = 800;
constexpr int kVonMises = 9;

// A page laid out in millimetres from the top-left corner, written in lines of text, tables
// and pictures.
class Page {
  public:
    explicit Page(QPdfWriter& writer) : writer_(writer), painter_(&writer) {
        dotsPerMm_ = writer.resolution() / 25.4;
    }
    bool active() const { return painter_.isActive(); }
    void newPage() {
        writer_.newPage();
        y_ = kTop;
    }
    void heading(const QString& text, double points) {
        QFont f = font(points, true);
        line(text, f, points * 0.55);
    }
    void text(const QString& text, double points = 10.0) { line(text, font(points, false), 4.6); }
    void gap(double mm) { y_ += mm; }
    // Rows of cells at the given column positions (mm from the left margin); the first row
    // bold.
    void table(const std::vector<std::vector<QString>>& rows, const std::vector<double>& columns) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            painter_.setFont(font(9.5, r == 0));
            painter_.setPen(Qt::black);
            for (std::size_t c = 0; c < rows[r].size() && c < columns.size(); ++c)
                painter_.drawText(QPointF(mm(kLeft + columns[c]), mm(y_ + 3.6)), rows[r][c]);
            y_ += 5.0;
            if (r == 0) rule();
        }
    }
    // A picture of the view as the window draws it, framed, height from the width.
    void picture(double widthMm, const std::function<void()>& draw) {
        const double heightMm = widthMm * kPictureHeight / kPictureWidth;
        const QRectF box(mm(kLeft), mm(y_), mm(widthMm), mm(heightMm));
        painter_.save();
        painter_.translate(box.topLeft());
        painter_.scale(box.width() / kPictureWidth, box.height() / kPictureHeight);
        painter_.setClipRect(QRect(0, 0, kPictureWidth, kPictureHeight));
        platform::PainterSurface surface(painter_, kPictureWidth, kPictureHeight);
        platform::Surface* window = graphics::TARGET.surface;
        graphics::TARGET.surface = &surface;
        draw();
        graphics::TARGET.surface = window;
        painter_.restore();
        y_ += heightMm + 2.0;
    }
    bool finish() { return painter_.end(); }

  private:
    static constexpr double kLeft = 18.0, kTop = 16.0, kRight = 192.0;
    double mm(double v) const { return v * dotsPerMm_; }
    QFont font(double points, bool bold) const {
        QFont f("DejaVu Sans");
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    void line(const QString& text, const QFont& f, double advance) {
        painter_.setFont(f);
        painter_.setPen(Qt::black);
        y_ += advance;
        painter_.drawText(QPointF(mm(kLeft), mm(y_)), text);
        y_ += 1.4;
    }
    void rule() {
        painter_.setPen(QPen(Qt::black, mm(0.2)));
        painter_.drawLine(QPointF(mm(kLeft), mm(y_ - 0.8)), QPointF(mm(kRight), mm(y_ - 0.8)));
    }
    QPdfWriter& writer_;
    QPainter painter_;
    double dotsPerMm_ = 1.0;
    double y_ = kTop;
};

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Displacements as the listing writes them (E16.5), blanks removed.
QString displacementText(double v) {
    return q(fmt::E(v, 16, 5)).trimmed();
}

QString sumText(double v) {
    return q(display::significantText(v, 6));
}

// The view after Open (no results shown) or the von Mises bands, fitted to the picture.
void drawModel() {
    auto& a = model::ANALYSIS;
    const int valid = a.IVALID;
    a.IVALID = 0;
    display::FIT_AND_DRAW();
    a.IVALID = valid;
}

void drawBands() {
    auto& a = model::ANALYSIS;
    auto& cp = model::CONTOUR_PLOT;
    const auto kept = std::make_tuple(a.IDRAW_NN, a.IDRAW_NM, a.IDRAW_EN, cp.ICOMP, cp.filledBands);
    // Numbers and markers would hide the bands at this size.
    a.IDRAW_NN = a.IDRAW_NM = a.IDRAW_EN = 0;
    cp.ICOMP = kVonMises;
    cp.filledBands = 1;
    display::FIT_AND_DRAW();
    std::tie(a.IDRAW_NN, a.IDRAW_NM, a.IDRAW_EN, cp.ICOMP, cp.filledBands) = kept;
}

bool writeReport(const std::string& part, const std::string& model, const std::string& warning,
                 std::string& message) {
    QPdfWriter writer(q(part));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(600);
    writer.setTitle("Strakel analysis report: " + q(display::VIEW_TITLE()));
    writer.setCreator("Strakel");
    Page page(writer);
    if (!page.active()) {
        message = "cannot write " + part;
        return false;
    }
    const ui::ReportFigures f = ui::reportFigures();

    page.heading("Analysis report: " + q(display::VIEW_TITLE()), 16);
    page.text("Model file: " + q(model));
    page.text("Analysed by Strakel on " +
              QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm"));
    page.gap(3);
    page.table({{"Problem type", "Nodes", "Elements", "Restraints", "Point loads"},
                {q(f.problem), QString::number(f.nodes), QString::number(f.elements),
                 QString::number(f.restraints), QString::number(f.loads)}},
               {0, 42, 70, 102, 136});
    page.gap(3);
    page.heading("The model", 11);
    page.picture(174, drawModel);
    page.heading("Largest displacement", 11);
    if (f.largestDisplacement.node > 0)
        page.text(QString("Node %1: %2 (dx = %3, dy = %4)")
                      .arg(f.largestDisplacement.node)
                      .arg(displacementText(f.largestDisplacement.value), displacementText(f.dx),
                           displacementText(f.dy)));
    page.gap(2);
    page.heading("Equilibrium: sum of reactions against sum of applied point loads", 11);
    auto balance = [](double r, double l, double sizes) {
        return QString::number(ui::relativeImbalance(r, l, sizes), 'e', 1);
    };
    std::vector<std::vector<QString>> eq = {
        {"Direction", "Reactions", "Applied loads", "Reactions + loads", "Relative"},
        {"x", sumText(f.reactionX), sumText(f.loadX), sumText(f.reactionX + f.loadX),
         f.xBalances ? balance(f.reactionX, f.loadX, f.sizeX) : "(radial: need not balance)"},
        {"y", sumText(f.reactionY), sumText(f.loadY), sumText(f.reactionY + f.loadY),
         balance(f.reactionY, f.loadY, f.sizeY)}};
    page.table(eq, {0, 24, 60, 96, 136});
    page.text("Relative: the sum of reactions and loads divided by the sum of their sizes; "
              "near 1e-15 for a sound solution.",
              8.5);
    page.gap(2);
    page.heading("Analysis messages", 11);
    page.text(warning.empty() ? "The analysis finished without a warning."
                              : "Warning: " + q(warning));

    page.newPage();
    page.heading("Stress: von Mises, averaged at the nodes", 11);
    page.text("Filled bands on the undeformed mesh. The limit of every band is written on the "
              "colour bar,",
              8.5);
    page.text("and the nodes of the smallest and the largest value are marked with their values.",
              8.5);
    page.picture(174, drawBands);
    page.heading("Extremes of the averaged nodal stresses", 11);
    std::vector<std::vector<QString>> rows = {
        {"Component", "Smallest", "at node", "Largest", "at node"}};
    for (const ui::StressExtremes& s : f.stresses)
        rows.push_back({q(s.name), q(display::stressText(s.low.value)), QString::number(s.low.node),
                        q(display::stressText(s.high.value)), QString::number(s.high.node)});
    page.table(rows, {0, 40, 72, 100, 132});
    page.gap(2);
    page.text("Values as the listing's averaged nodal stresses print them (two decimals).", 8.5);
    if (!page.finish()) {
        message = "cannot write " + part;
        return false;
    }
    return true;
}

} // namespace

int runReport(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0].rfind("--", 0) == 0 || args[1].rfind("--", 0) == 0) {
        std::fprintf(stderr, "strakel-cli report: wants a model file and a PDF file\n%s", USAGE);
        return 2;
    }
    if (const std::string fault = pathLengthFault(args[0], "model file"); !fault.empty()) {
        std::fprintf(stderr, "strakel-cli report: %s\n%s", fault.c_str(), USAGE);
        return 2;
    }
    // Text of the PDF is set in a system font, which Qt finds only with an application; the
    // batch tool has no window, so it takes the platform that needs no display.
    if (!QGuiApplication::instance()) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "strakel-cli";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) app = std::make_unique<QGuiApplication>(argc, argv);

    platform::HeadlessHost host(platform::SurfaceKind::Recording);
    ViewRequest view;
    view.model = args[0];
    view.width = kPictureWidth;
    view.height = kPictureHeight;
    view.analyse = true;
    std::string warning;
    view.warning = &warning;
    if (!OPEN_MODEL_VIEW(host, view, "report")) return 1;
    std::string message;
    if (!writeThroughPartFile(
            args[1],
            [&](const std::string& part, std::string& m) {
                return writeReport(part, args[0], warning, m);
            },
            message)) {
        std::fprintf(stderr, "strakel-cli report: %s\n", message.c_str());
        return 1;
    }
    return 0;
}

} // namespace strakel::cli
