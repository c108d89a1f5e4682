#!/usr/bin/env python3
"""Writes a square block of 4-node quadrilaterals, side 10 with NX x NY nodes, as a Gmsh mesh
(ASCII 4.1) with the physical groups "block" (surface), "bottom" and "top" (curves), and, when
OUT.inp is given, the same block as a CalculiX deck: plane strain, E 1000, nu 0.3, thickness 1,
the bottom held and a pressure of 1 on the top as consistent nodal loads, which is
  strakel-cli solve OUT.msh OUT.vtu --problem strain --material 1000,0.3 --thickness 1 \\
      --fix bottom=xy --pressure top=1
usage: block_mesh.py NX NY OUT.msh [OUT.inp]"""
import sys

nx, ny, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
deck = sys.argv[4] if len(sys.argv) > 4 else None
side = 10.0


def node(i, j):
    return j * nx + i + 1


def x_of(i):
    return side * i / (nx - 1)


def y_of(j):
    return side * j / (ny - 1)


quads = (nx - 1) * (ny - 1)


def quad_lines(first, sep):
    for j in range(ny - 1):
        yield "".join(f"{first + j * (nx - 1) + i + 1}{sep}{node(i, j)}{sep}{node(i + 1, j)}{sep}"
                      f"{node(i + 1, j + 1)}{sep}{node(i, j + 1)}\n" for i in range(nx - 1))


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
        w("".join(f"{x_of(i):.17g} {y_of(j):.17g} 0\n" for i in range(nx)))
    w("$EndNodes\n")
    total = quads + 2 * (nx - 1)
    w(f"$Elements\n3 {total} 1 {total}\n")
    w(f"1 1 1 {nx - 1}\n")
    w("".join(f"{i + 1} {node(i, 0)} {node(i + 1, 0)}\n" for i in range(nx - 1)))
    w(f"1 2 1 {nx - 1}\n")
    w("".join(f"{nx + i} {node(i, ny - 1)} {node(i + 1, ny - 1)}\n" for i in range(nx - 1)))
    w(f"2 1 3 {quads}\n")
    for lines in quad_lines(2 * (nx - 1), " "):
        w(lines)
    w("$EndElements\n")

if deck:
    # A pressure of 1 on the top, downwards: each top node carries its share of the edge.
    step = side / (nx - 1)
    with open(deck, "w") as f:
        w = f.write
        w("*NODE\n")
        for j in range(ny):
            w("".join(f"{node(i, j)},{x_of(i):.17g},{y_of(j):.17g}\n" for i in range(nx)))
        w("*ELEMENT,TYPE=CPE4,ELSET=EALL\n")
        for lines in quad_lines(0, ","):
            w(lines)
        w("*NSET,NSET=BOT\n" + "".join(f"{node(i, 0)}\n" for i in range(nx)))
        w(f"*NSET,NSET=TOPC\n{node(nx // 2, ny - 1)}\n")
        w("*BOUNDARY\nBOT,1,2\n*MATERIAL,NAME=M\n*ELASTIC\n1000,0.3\n")
        w("*SOLID SECTION,ELSET=EALL,MATERIAL=M\n1.0\n*STEP\n*STATIC\n*CLOAD\n")
        for i in range(nx):
            share = 0.5 if i in (0, nx - 1) else 1.0
            w(f"{node(i, ny - 1)},2,{-step * share:.17g}\n")
        w("*NODE PRINT,NSET=TOPC\nU\n*END STEP\n")
