#pragma once
// Redrawing what an erasure took with it. An item is erased by drawing it again in the
// background colour, which also takes the pieces of every other item it crosses; the items
// whose drawing meets the erased one's are then drawn again, so the picture is whole after
// every command without a full redraw.
namespace strakel::display {

// A rectangle in world coordinates; an empty one meets nothing.
struct WorldBox {
    float x1 = 1.0e30f, y1 = 1.0e30f, x2 = -1.0e30f, y2 = -1.0e30f;
    bool empty() const { return x1 > x2 || y1 > y2; }
    void add(float x, float y);
    void add(const WorldBox& b);
    bool meets(const WorldBox& b) const;
};

// What the drawing of an item covers in the current view, with a margin of a few pixels:
// a node's marker at the selection size and its number; an element's outlines (the deformed
// one too when it is drawn) and its number; a restraint's or load's arrow. Take the box
// before the item changes.
WorldBox nodeBox(int node);
WorldBox elementBox(int element);
WorldBox restraintBox(int restraint);
WorldBox loadBox(int load);

// Draws again, in their usual colours and in the order of a full redraw, every node, element,
// restraint and load whose drawing meets the box. While stress contours are shown the
// erasure has cut into them, so the whole view is drawn again instead.
void redrawAround(const WorldBox& box);

} // namespace strakel::display
