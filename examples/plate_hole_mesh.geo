// A quarter of a square plate 20 x 20 with a central hole of radius 1, for Gmsh.
// gmsh -2 plate_hole_mesh.geo -format msh41 -o plate_hole_mesh.msh
// Options on the command line: -setnumber lh 0.05 (size at the hole), -setnumber quads 1
// (quadrilaterals), -order 2 with -setnumber Mesh.SecondOrderIncomplete 1 (8-node ones).
a = 1; w = 10; h = 10;
If (!Exists(lh)) lh = 0.1; EndIf
If (!Exists(lf)) lf = 1; EndIf
If (!Exists(quads)) quads = 0; EndIf
Point(1) = {0, 0, 0, lh};
Point(2) = {a, 0, 0, lh};
Point(3) = {w, 0, 0, lf};
Point(4) = {w, h, 0, lf};
Point(5) = {0, h, 0, lf};
Point(6) = {0, a, 0, lh};
Line(1) = {2, 3};
Line(2) = {3, 4};
Line(3) = {4, 5};
Line(4) = {5, 6};
Circle(5) = {6, 1, 2};
Curve Loop(1) = {1, 2, 3, 4, 5};
Plane Surface(1) = {1};
If (quads == 1)
  Recombine Surface{1};
EndIf
Physical Surface("plate") = {1};
Physical Curve("bottom") = {1};
Physical Curve("right") = {2};
Physical Curve("top") = {3};
Physical Curve("left") = {4};
Physical Curve("hole") = {5};
Physical Point("corner") = {4};
