"""The content of each level scene: one description per level, as data; puzzle.py turns it into the
lot, slots, garages, queue and outcome objects.

A level:
  cols, rows    the lot grid (cells of puzzle.CELL units; the grid's top edge is fixed, so every level
                shares the road, the slots and the queue)
  difficulty    the designer's difficulty (VehicleService._difficulty; the tuning list overrides it once
                remote values are applied)
  max_difficulty  optional: colour from a random order of all eight colours
  ads           optional: StickmanService._adsToWatchBeforeFinish (large mixing groups), default 0
  shuffle       optional: mix the queue at spawn, default True
  slots, locked active slots and locked slots; locked ones are offered in order after the active ones
  lot           the lot's content in lot order, which is also the queue order of their passengers:
                  (facing, col, row, seats)                      a vehicle
                  ("G", facing, col, row, [seats, ...], door)    a garage: its queue of hidden vehicles
                                                                 and the seats of the vehicle standing at
                                                                 its door at the start, or None
                facing is "U", "D", "L" or "R" (up = away from the camera, toward the slots); (col, row)
                is the vehicle's lowest, leftmost cell, counted from the grid's bottom-left corner; seats
                is 4, 6 or 10 (4 and 6 take two cells, 10 takes three). A garage takes two cells along
                its facing and releases its vehicles onto the cells in front of its door.

content(n) returns the scene content for scenegen.level_scene (see scenegen.py for the keys).
"""

import helpers
import hud
import layout
import puzzle

LEVELS = {
    1: {"cols": 6, "rows": 4, "difficulty": 1, "slots": 4, "locked": 1,
         "lot": [('U', 0, 0, 4), ('U', 1, 2, 6), ('U', 2, 0, 4), ('U', 3, 0, 6), ('U', 4, 2, 4), ('U', 5, 0, 6), ('U', 1, 0, 4)]},
    2: {"cols": 6, "rows": 5, "difficulty": 5, "slots": 7, "locked": 1,
         "lot": [('R', 2, 4, 6), ('D', 0, 1, 4), ('U', 1, 3, 4), ('R', 2, 2, 4), ('U', 5, 0, 4), ('U', 0, 3, 4), ('U', 1, 0, 10), ('D', 3, 0, 4)]},
    3: {"cols": 6, "rows": 6, "difficulty": 3, "slots": 7, "locked": 1,
         "lot": [('D', 4, 1, 10), ('L', 0, 3, 4), ('U', 0, 4, 4), ('U', 5, 4, 4), ('D', 4, 4, 4), ('U', 5, 0, 4), ('G', 'R', 0, 2, [4, 6, 6], None), ('R', 0, 1, 6), ('R', 2, 0, 6), ('D', 2, 4, 4)]},
    4: {"cols": 7, "rows": 6, "difficulty": 5, "slots": 7, "locked": 0,
         "lot": [('U', 1, 4, 4), ('R', 4, 2, 10), ('U', 2, 2, 4), ('U', 0, 2, 4), ('L', 1, 1, 4), ('U', 1, 2, 6), ('L', 3, 1, 4), ('L', 5, 5, 4), ('L', 3, 3, 4), ('R', 5, 3, 6), ('U', 6, 0, 4), ('R', 3, 0, 4)]},
    5: {"cols": 7, "rows": 7, "difficulty": 5, "slots": 7, "locked": 1,
         "lot": [('U', 1, 3, 4), ('U', 0, 5, 4), ('U', 2, 1, 6), ('L', 4, 5, 10), ('U', 1, 0, 6), ('L', 4, 6, 10), ('L', 3, 1, 10), ('U', 6, 3, 4), ('U', 5, 3, 4), ('L', 3, 0, 4), ('D', 3, 2, 4), ('U', 6, 1, 4), ('U', 0, 0, 4)]},
    6: {"cols": 7, "rows": 7, "difficulty": 3, "slots": 7, "locked": 0,
         "lot": [('L', 0, 3, 4), ('R', 5, 0, 6), ('U', 4, 5, 6), ('L', 0, 5, 6), ('U', 6, 3, 6), ('U', 5, 5, 4), ('R', 0, 6, 6), ('R', 2, 5, 6), ('U', 2, 2, 10), ('U', 1, 0, 6), ('L', 4, 1, 6), ('L', 3, 4, 10), ('G', 'L', 5, 2, [4, 4, 6], 6)]},
    7: {"cols": 8, "rows": 7, "difficulty": 5, "slots": 7, "locked": 1,
         "lot": [('U', 3, 3, 4), ('U', 0, 1, 4), ('U', 5, 5, 6), ('U', 6, 5, 6), ('D', 7, 1, 10), ('U', 6, 0, 6), ('L', 4, 4, 6), ('R', 1, 5, 4), ('U', 2, 1, 10), ('U', 1, 0, 10), ('R', 4, 0, 6), ('L', 3, 1, 6), ('D', 5, 2, 6), ('D', 4, 2, 6)]},
    8: {"cols": 8, "rows": 8, "difficulty": 3, "slots": 6, "locked": 1,
         "lot": [('U', 3, 4, 6), ('D', 1, 0, 4), ('U', 4, 6, 4), ('L', 1, 4, 4), ('L', 0, 2, 6), ('U', 2, 5, 10), ('D', 5, 0, 6), ('D', 6, 0, 4), ('R', 5, 7, 6), ('D', 5, 2, 6), ('U', 3, 2, 6), ('L', 5, 4, 6), ('D', 0, 5, 4), ('R', 0, 7, 6), ('L', 6, 6, 6)]},
    9: {"cols": 8, "rows": 8, "difficulty": 4, "slots": 7, "locked": 0,
         "lot": [('U', 4, 6, 4), ('R', 5, 6, 4), ('D', 0, 4, 4), ('D', 1, 1, 4), ('D', 2, 0, 6), ('R', 3, 0, 6), ('R', 6, 5, 6), ('D', 2, 3, 4), ('L', 1, 5, 4), ('R', 4, 5, 6), ('L', 5, 1, 4), ('D', 2, 6, 4), ('L', 4, 3, 4), ('G', 'L', 6, 4, [4, 6], 6), ('L', 5, 7, 4), ('R', 0, 6, 4)]},
    10: {"cols": 8, "rows": 8, "difficulty": 4, "slots": 7, "locked": 1,
         "lot": [('U', 1, 6, 4), ('U', 7, 5, 10), ('U', 6, 4, 10), ('U', 2, 6, 4), ('D', 7, 1, 6), ('U', 0, 4, 4), ('U', 5, 5, 4), ('R', 4, 2, 6), ('R', 3, 7, 4), ('U', 0, 0, 6), ('L', 1, 5, 4), ('U', 2, 3, 6), ('L', 3, 0, 4), ('L', 1, 1, 10), ('U', 3, 3, 4), ('D', 1, 3, 6)]},
    11: {"cols": 8, "rows": 9, "difficulty": 2, "slots": 7, "locked": 1,
         "lot": [('R', 6, 2, 4), ('U', 7, 7, 6), ('R', 6, 6, 6), ('D', 5, 1, 6), ('U', 1, 6, 10), ('U', 0, 6, 6), ('D', 7, 0, 6), ('R', 5, 8, 6), ('R', 1, 0, 6), ('R', 4, 6, 4), ('U', 7, 3, 10), ('R', 2, 6, 4), ('R', 5, 3, 4), ('U', 4, 3, 6), ('U', 3, 3, 10), ('U', 4, 1, 6), ('R', 0, 4, 4)]},
    12: {"cols": 8, "rows": 9, "difficulty": 4, "slots": 7, "locked": 1,
         "lot": [('U', 5, 5, 6), ('U', 4, 7, 4), ('D', 3, 3, 6), ('U', 7, 7, 6), ('D', 1, 0, 6), ('D', 4, 0, 6), ('D', 6, 0, 10), ('D', 0, 5, 4), ('L', 1, 5, 4), ('D', 4, 2, 4), ('U', 4, 5, 6), ('D', 6, 4, 4), ('G', 'U', 5, 0, [6, 4, 6], None), ('D', 1, 6, 4), ('D', 6, 6, 6), ('R', 2, 6, 4), ('D', 3, 7, 4), ('G', 'U', 2, 0, [6, 4], None)]},
    13: {"cols": 8, "rows": 9, "difficulty": 5, "slots": 7, "locked": 1,
         "lot": [('L', 0, 3, 4), ('U', 0, 7, 4), ('U', 1, 7, 4), ('R', 5, 5, 10), ('L', 5, 2, 4), ('U', 2, 4, 4), ('D', 4, 3, 4), ('R', 4, 6, 6), ('U', 6, 7, 4), ('U', 2, 0, 4), ('U', 7, 1, 10), ('R', 3, 5, 4), ('U', 0, 5, 4), ('R', 3, 7, 4), ('U', 3, 3, 6), ('R', 5, 1, 6), ('D', 6, 3, 6), ('U', 3, 0, 4)]},
    14: {"cols": 8, "rows": 9, "difficulty": 5, "slots": 7, "locked": 1,
         "lot": [('U', 0, 3, 6), ('U', 7, 5, 4), ('U', 6, 6, 10), ('R', 3, 0, 4), ('L', 0, 2, 6), ('L', 2, 7, 4), ('U', 4, 7, 6), ('D', 1, 0, 6), ('L', 2, 1, 6), ('R', 1, 8, 10), ('R', 3, 6, 4), ('G', 'L', 6, 2, [6, 4, 4], 4), ('U', 3, 4, 4), ('L', 5, 1, 4), ('D', 4, 3, 6), ('U', 2, 3, 10), ('L', 4, 5, 10), ('U', 6, 3, 6)]},
    15: {"cols": 8, "rows": 9, "difficulty": 1, "slots": 5, "locked": 1,
         "lot": [('R', 5, 1, 4), ('L', 2, 5, 4), ('D', 0, 1, 6), ('R', 6, 6, 4), ('L', 3, 8, 6), ('R', 6, 7, 4), ('R', 3, 0, 4), ('U', 0, 3, 4), ('U', 5, 6, 10), ('R', 3, 1, 6), ('U', 3, 6, 4), ('U', 5, 3, 6), ('U', 2, 1, 10), ('U', 7, 4, 4), ('U', 6, 2, 4), ('U', 3, 3, 6), ('L', 3, 2, 4), ('U', 7, 2, 4), ('D', 4, 4, 10)]},
    16: {"cols": 8, "rows": 9, "difficulty": 3, "slots": 5, "locked": 1,
         "lot": [('L', 2, 8, 4), ('R', 6, 8, 4), ('D', 0, 2, 10), ('L', 1, 0, 4), ('U', 0, 6, 4), ('L', 1, 7, 4), ('D', 1, 1, 10), ('U', 6, 6, 6), ('U', 3, 2, 4), ('R', 4, 8, 6), ('G', 'L', 6, 0, [4, 6, 6], None), ('U', 6, 2, 4), ('D', 4, 1, 6), ('U', 4, 6, 4), ('U', 5, 4, 6), ('U', 2, 4, 6), ('L', 5, 1, 4), ('U', 4, 3, 10), ('U', 2, 2, 6)]},
}


def content(n):
    level = LEVELS[n]
    position, rotation = layout.camera(level, hint=n in helpers.TUTORIALS)
    return {
        "objects": puzzle.level_objects(n, level, position),
        "hud": [hud.passengers_left()],
        "camera_position": position,
        "camera_rotation": rotation,
        "camera_fov": layout.CAMERA_FOV,
    }
