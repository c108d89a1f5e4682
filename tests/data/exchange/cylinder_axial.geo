// An axisymmetric slice of a solid cylinder, radius 1 and height 2 (x is the radius, y the
// axis), standing on its base and loaded on its top face.
If (!Exists(quads)) quads = 0; EndIf
Point(1) = {0, 0, 0, 0.25};
Point(2) = {1, 0, 0, 0.25};
Point(3) = {1, 2, 0, 0.25};
Point(4) = {0, 2, 0, 0.25};
Line(1) = {1, 2};
Line(2) = {2, 3};
Line(3) = {3, 4};
Line(4) = {4, 1};
Curve Loop(1) = {1, 2, 3, 4};
Plane Surface(1) = {1};
If (quads == 1)
  Recombine Surface{1};
EndIf
Physical Surface("cylinder") = {1};
Physical Curve("base") = {1};
Physical Curve("top") = {3};
Physical Curve("axis") = {4};
