"""The 3D building blocks of scene files: an object drawn as one mesh shape."""


def box(oid, name, pos, size, material, shape="Box", rot=None, active=True):
    o = {"id": oid, "name": name, "position": [round(v, 4) for v in pos],
         "components": [{"type": "MeshRenderer", "id": oid + "R", "shape": shape, "size": [round(v, 4) for v in size],
                         "material": material}]}
    if rot:
        o["rotation"] = list(rot)
    if not active:
        o["active"] = False
    return o
