#!/usr/bin/env python3
"""Makes the chunk meshes of the mesh-chunk road template (Map/Road/Road_Mesh).

Run by hand after changing the road unit, the look-ahead distance or the tail pieces; the
outputs are committed. Each chunk is a flat strip 4 wide along +z with one vertex pair per road
unit, so the curved world bends it smoothly; tail pieces are one step long.
"""
import json
import math
import os

UNIT = 4.309248            # RoadItem.RoadUnitLength of the template
LOOK_AHEAD = 280           # GameSetting.MapPreTimeDistance as shipped
TAIL_PIECES = 3            # splitMesh count: pieces of 1/4, 2/4 and 3/4 of a unit
HALF_WIDTH = 2.0
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Map", "Road", "Mesh")


def strip(length, steps):
    vertices, normals, uv, triangles = [], [], [], []
    for i in range(steps + 1):
        z = round(length * i / steps, 6)
        for x, u in ((-HALF_WIDTH, 0), (HALF_WIDTH, 1)):
            vertices.append([x, 0, z])
            normals.append([0, 1, 0])
            uv.append([u, round(z / UNIT, 6)])
        if i > 0:
            a = 2 * (i - 1)
            triangles += [a, a + 2, a + 3, a, a + 3, a + 1]
    return {"vertices": vertices, "normals": normals, "uv": uv, "triangles": triangles}


def write(name, mesh):
    with open(os.path.join(OUT, name + ".mesh"), "w") as f:
        json.dump(mesh, f, separators=(",", ":"))
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    longest = math.ceil(LOOK_AHEAD / UNIT)
    for units in (1, 2, 5, 10):
        write("Chunk_%d" % units, strip(UNIT * units, units))
    write("Chunk_Max", strip(UNIT * longest, longest))
    step = UNIT / (TAIL_PIECES + 1)
    for i in range(TAIL_PIECES):
        write("Tail_%d" % i, strip(step * (i + 1), 1))


if __name__ == "__main__":
    main()
