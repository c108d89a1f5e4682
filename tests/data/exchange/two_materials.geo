// Two strips side by side along x, "stiff" below and "soft" above, pulled together in x:
// each carries the stress of its own modulus, which the averages at the seam mix.
If (!Exists(quads)) quads = 0; EndIf
Point(1) = {0, 0, 0, 0.25};
Point(2) = {4, 0, 0, 0.25};
Point(3) = {4, 1, 0, 0.25};
Point(4) = {0, 1, 0, 0.25};
Point(5) = {4, 2, 0, 0.25};
Point(6) = {0, 2, 0, 0.25};
Line(1) = {1, 2};
Line(2) = {2, 3};
Line(3) = {3, 4};
Line(4) = {4, 1};
Line(5) = {3, 5};
Line(6) = {5, 6};
Line(7) = {6, 4};
Curve Loop(1) = {1, 2, 3, 4};
Plane Surface(1) = {1};
Curve Loop(2) = {-3, 5, 6, 7};
Plane Surface(2) = {2};
Physical Surface("stiff") = {1};
Physical Surface("soft") = {2};
Physical Curve("left") = {4, 7};
Physical Curve("bottom") = {1};
Physical Curve("right") = {2, 5};
