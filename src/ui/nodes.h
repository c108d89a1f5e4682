#pragma once
// Node commands: creating nodes by typed coordinates, selecting nodes with the mouse to move or
// copy them, repositioning one node and deleting unreferenced nodes.

namespace strakel::ui {

// Create / Nodes: the "Create Node" dialog, repeated until Cancel. Returns 1.
int CREATE_NODES();

// Adds node IADD to the pending selection. ISTAT = 1 when it is already selected; nothing is
// added then, nor when the selection is full (ISTAT = 0).
void ADD_TO_LIST(int IADD, int& ISTAT);
// Draws node n's selection highlight (a marker of twice the size in colour 2), or erases it
// and draws the node plainly again.
void highlightNode(int n, bool on);
// Takes the highlights of the node selection off the screen and empties the selection; what
// the large markers crossed is drawn again.
void clearSelection();

// Click handlers (button code, world point) of the node modes. A left click in the move and
// copy modes selects a node; a right click opens the move or copy dialog for the selection.
void MOVE_NODE(char CH, float RX, float RY);
void COPY_NODE(char CH, float RX, float RY);
// Left click: the "Position Node" dialog for the node under the cursor, then a redraw.
void POSN_NODE(char CH, float RX, float RY);
// Left click: deletes the node under the cursor when nothing refers to it, renumbering the
// later nodes in the elements, restraints and loads.
void DELETE_NODE(char CH, float RX, float RY);

} // namespace strakel::ui
