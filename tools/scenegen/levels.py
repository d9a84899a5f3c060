"""The content of each level scene: the lot, its vehicles, slots, garages and passenger queue.

content(n) returns a dict with optional keys:
  objects          extra scene objects (the playing field)
  hud              extra interface elements under the HUD canvas (before the fade image)
  camera_position  [x, y, z]
  camera_rotation  [ex, ey, ez]
"""


def content(n):
    return {}
