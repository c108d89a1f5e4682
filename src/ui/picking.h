#pragma once
// Finding the node, element, restraint or load under the cursor, and the status bar read-out.
// The capture radius is one fiftieth of the width of the visible world rectangle.

namespace strakel::ui {

int IFIND_NODE(float RX, float RY);
int IFIND_ELEM(float RX, float RY);
int IFIND_REST(float RX, float RY);
int IFIND_LOAD(float RX, float RY);
// First and last node column of element I in ELDAT and the mean of its node coordinates;
// ISTART = 0 (outputs unset) for a type code outside 1..5.
void ELEMENT_MID(int I, int& ISTART, int& IEND, float& XMID, float& YMID, float& ZMID);
// Updates the status bar for the world point.
void CURS_COORDS(float RX, float RY);
// Clears the status bar's read-out of a node or element, so that nothing of another model or of
// results no longer valid stays on show; the next mouse move reads out afresh.
void clearReadOut();
// The node, element and probe read-outs alone, keeping the message field.
void clearProbeReadOut();

// Indices and values of node INODE's x and y restraint (load) records; 0 and 0.0 where there
// is none. Of two records of one direction the later is reported.
void GET_REST(int INODE, int& IREST1, int& IREST2, double& VALUE1, double& VALUE2);
void GET_LOAD(int INODE, int& ILOAD1, int& ILOAD2, double& VALUE1, double& VALUE2);

} // namespace strakel::ui
