#!/usr/bin/env python3
"""Writes a square block of 4-node quadrilaterals, side 10 with NX x NY nodes, as a Gmsh mesh
(ASCII 4.1) with the physical groups "block" (surface), "bottom" and "top" (curves).
usage: block_mesh.py NX NY OUT.msh"""
import sys

nx, ny, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
side = 10.0


def node(i, j):
    return j * nx + i + 1


with open(out, "w") as f:
    w = f.write
    w("$MeshFormat\n4.1 0 8\n$EndMeshFormat\n")
    w('$PhysicalNames\n3\n1 1 "bottom"\n1 2 "top"\n2 3 "block"\n$EndPhysicalNames\n')
    w("$Entities\n0 2 1 0\n")
    w(f"1 0 0 0 {side} 0 0 1 1 0\n2 0 {side} 0 {side} {side} 0 1 2 0\n")
    w(f"1 0 0 0 {side} {side} 0 1 3 0\n$EndEntities\n")
    count = nx * ny
    w(f"$Nodes\n1 {count} 1 {count}\n2 1 0 {count}\n")
    w("".join(f"{k}\n" for k in range(1, count + 1)))
    for j in range(ny):
        y = side * j / (ny - 1)
        w("".join(f"{side * i / (nx - 1):.17g} {y:.17g} 0\n" for i in range(nx)))
    w("$EndNodes\n")
    quads = (nx - 1) * (ny - 1)
    total = quads + 2 * (nx - 1)
    w(f"$Elements\n3 {total} 1 {total}\n")
    w(f"1 1 1 {nx - 1}\n")
    w("".join(f"{i + 1} {node(i, 0)} {node(i + 1, 0)}\n" for i in range(nx - 1)))
    w(f"1 2 1 {nx - 1}\n")
    w("".join(f"{nx + i} {node(i, ny - 1)} {node(i + 1, ny - 1)}\n" for i in range(nx - 1)))
    w(f"2 1 3 {quads}\n")
    first = 2 * (nx - 1)
    for j in range(ny - 1):
        w("".join(f"{first + j * (nx - 1) + i + 1} {node(i, j)} {node(i + 1, j)} "
                  f"{node(i + 1, j + 1)} {node(i, j + 1)}\n" for i in range(nx - 1)))
    w("$EndElements\n")
