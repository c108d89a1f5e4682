// A steel column 100 mm wide and 1000 mm high, in 8-node quadrilaterals: the mesh of the study
// column_study.toml. Its left side is the line of symmetry.
SetFactory("Built-in");
Point(1) = {0, 0, 0}; Point(2) = {100, 0, 0}; Point(3) = {100, 1000, 0}; Point(4) = {0, 1000, 0};
Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};
Curve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};
Transfinite Curve{1, 3} = 3; Transfinite Curve{2, 4} = 21;
Transfinite Surface{1}; Recombine Surface{1};
Physical Surface("column") = {1};
Physical Curve("base") = {1}; Physical Curve("right") = {2};
Physical Curve("top") = {3}; Physical Curve("axis") = {4};
Physical Point("head") = {4};
Mesh.ElementOrder = 2; Mesh.SecondOrderIncomplete = 1;
