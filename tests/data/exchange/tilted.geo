// A rectangle 4 x 4 turned 45 degrees about the x axis: its edge along y is 5.66 long in
// space but 4 long in its projection on the xy plane.
Point(1) = {0, 0, 0, 1};
Point(2) = {4, 0, 0, 1};
Point(3) = {4, 4, 4, 1};
Point(4) = {0, 4, 4, 1};
Line(1) = {1, 2};
Line(2) = {2, 3};
Line(3) = {3, 4};
Line(4) = {4, 1};
Curve Loop(1) = {1, 2, 3, 4};
Plane Surface(1) = {1};
Physical Surface("plate") = {1};
Physical Curve("bottom") = {1};
Physical Curve("top") = {3};
