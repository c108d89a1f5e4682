// The quarter plate with a hole whose surface is in two physical groups, "plate" and "all":
// format 2.2 writes each of its elements twice, once per group.
Include "../../../examples/plate_hole_mesh.geo";
Physical Surface("all") = {1};
