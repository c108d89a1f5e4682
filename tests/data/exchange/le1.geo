// NAFEMS LE1, the elliptic membrane, in metres: a quarter of the region between the ellipses
// (x/2)^2 + y^2 = 1 and (x/3.25)^2 + (y/2.75)^2 = 1. Plane stress, thickness 0.1 m,
// E 210e3 MPa, nu 0.3, a uniform outward pressure of 10 MPa on the outer edge; sigma yy at
// D = (2, 0) is 92.7 MPa. Options: -setnumber lc SIZE (inner edge; a quarter of it at D),
// -setnumber lo SIZE (outer edge, whose nodes the load table must hold), -setnumber quads 1.
If (!Exists(lc)) lc = 0.1; EndIf
If (!Exists(lo)) lo = 0.2; EndIf
If (!Exists(quads)) quads = 0; EndIf
Point(1) = {0, 0, 0, lc};
Point(2) = {2, 0, 0, lc / 4};
Point(3) = {0, 1, 0, lc};
Point(4) = {3.25, 0, 0, lo};
Point(5) = {0, 2.75, 0, lo};
Ellipse(1) = {2, 1, 2, 3};
Line(2) = {3, 5};
Ellipse(3) = {5, 1, 4, 4};
Line(4) = {4, 2};
Curve Loop(1) = {1, 2, 3, 4};
Plane Surface(1) = {1};
If (quads == 1)
  Recombine Surface{1};
EndIf
Physical Surface("membrane") = {1};
Physical Curve("inner") = {1};
Physical Curve("ab") = {2};
Physical Curve("outer") = {3};
Physical Curve("cd") = {4};
Physical Point("D") = {2};
