#pragma once
// Undo and redo of model edits. The history keeps a copy of the model tables as they stood after
// the last recorded command; when a command ends, the tables are compared with that copy and a
// step keeps, for each table that differs, only the rows from the first difference to the last
// (before and after). The analysis store is never kept: results
// stay valid after an undo or redo only when the model is again exactly the one analysed.
#include <cstddef>
#include <string>

namespace strakel::ui {

// The number of steps kept at least; more, up to the cap, are kept while all steps together
// stay within the memory budget (bytes). The oldest steps go first.
inline constexpr int kMinUndoSteps = 50;
inline constexpr int kMaxUndoSteps = 200;
inline constexpr std::size_t kUndoMemoryBudget = 64u << 20;

// Records what changed since the last step as one step named COMMAND ("Move node"), when the
// model differs from the state last recorded. Menu commands and mouse clicks call it when they
// end, so a command that changes the model is one step whether or not it marked it changed.
void recordStep(const std::string& command);
// How many steps have been recorded since the program started: a command that changed the
// model raises it.
long recordedSteps();
// The current model becomes the start of a new history (New, Open, Import, start-up).
void clearHistory();
// The current model is what the file holds (a read or a save): an undo back to it is unchanged.
void noteModelSaved();
// An analysis has ended: its results belong to the model as it is now when IVALID = 1.
void noteModelAnalysed();

bool canUndo();
bool canRedo();
// "&Undo Move node", or "&Undo" when there is nothing to undo; the same for redo.
std::string undoItemText();
std::string redoItemText();
// Menu commands: take back the last step, or do the last step taken back again; both redraw.
// Return 1.
int editUndo();
int editRedo();

// Steps kept for undo and for redo.
int undoSteps();
int redoSteps();
// Memory held by the history: the copy of the model and all steps, in bytes.
std::size_t historyBytes();

// The name of the editing command of the mode that is on ("Move node"), or empty.
std::string modeCommandName();

} // namespace strakel::ui
