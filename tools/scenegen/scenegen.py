#!/usr/bin/env python3
"""Writes the game's scenes, templates and shared assets under assets/.

The JSON files are the source the game loads; this script is how we keep the many level scenes
consistent. Run it after changing it and commit what it writes:  python3 tools/scenegen/scenegen.py
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.dirname(__file__))

import emojis  # noqa: E402  (the passengers' mood emojis and their spawner)
import helpers  # noqa: E402  (tutorial hand, menu panel, picture sequence, pointer, developer tools)
import inlevel  # noqa: E402  (settings, restart, rate-us and help windows)
import hud  # noqa: E402  (the HUD's top area below the banner, the level screen's pictures)
import layout  # noqa: E402  (where the field's parts stand, the camera's framing)
import levelmap  # noqa: E402  (the level map's scene, its icons and the HUD's way there)
import levels  # noqa: E402  (level content: lots, vehicles, slots, queues)
import puzzle  # noqa: E402  (vehicle and passenger templates, the playing field's objects)
import services  # noqa: E402  (service templates, the project context and the scenes' reporters)
import sounds as audio  # noqa: E402  (the clips and the music, synthesised)
import vehicles  # noqa: E402  (the car, van and bus templates)
import windows  # noqa: E402  (the wallet, the windows and their pictures)
import powerups  # noqa: E402  (the power-up buttons, their panel and the unlock window)
from uikit import full_rect, image, rect, text, ui  # noqa: E402  (the interface's building blocks)

COLORS = ["Red", "Green", "LightBlue", "Blue", "Yellow", "Orange", "Pink", "Purple"]
BASE = {
    "Red": (229, 57, 53), "Green": (67, 160, 71), "LightBlue": (79, 195, 247), "Blue": (30, 64, 175),
    "Yellow": (253, 216, 53), "Orange": (251, 140, 0), "Pink": (240, 98, 146), "Purple": (142, 36, 170),
}


def hexcolor(rgb, a=255):
    return "#%02x%02x%02x%02x" % (rgb[0], rgb[1], rgb[2], a)


def lighter(rgb, f=0.45):
    return tuple(int(c + (255 - c) * f) for c in rgb)


def write(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# --- Interface helpers ------------------------------------------------------------------------------

def canvas(oid, name, children, order=0):
    return {"id": oid, "name": name, "components": [{"type": "Canvas", "sortingOrder": order}, full_rect()],
            "children": children}


# --- Shared assets ----------------------------------------------------------------------------------

def materials():
    mats = []
    for c in COLORS:
        rgb = BASE[c]
        mats.append({"name": c + "_Body", "color": hexcolor(rgb)})
        mats.append({"name": c + "_Roof", "color": hexcolor(lighter(rgb))})
        mats.append({"name": c + "_Stickman", "color": hexcolor(rgb)})
        mats.append({"name": c + "_StickmanReflection", "color": hexcolor(lighter(rgb, 0.7))})
    mats += [
        {"name": "Ground", "color": "#8bc34aff"},
        {"name": "Lot", "color": "#5f6b73ff"},
        {"name": "LotLine", "color": "#e0e0e0ff"},
        {"name": "Road", "color": "#3c4043ff"},
        {"name": "Slot", "color": "#90a4aeff"},
        {"name": "SlotLocked", "color": "#455a64ff"},
        {"name": "Lock", "color": "#ffca28ff"},
        {"name": "Garage", "color": "#a1887fff"},
        {"name": "GarageDoor", "color": "#6d4c41ff"},
        {"name": "Window", "color": "#263238ff"},
        {"name": "Wheel", "color": "#212121ff"},
        {"name": "Skin", "color": "#ffcc80ff"},
    ] + vehicles.materials() + layout.materials()
    write("materials.json", {"materials": mats})
    holders = {"VehicleBodies": "_Body", "VehicleRoofs": "_Roof", "Stickmen": "_Stickman",
               "StickmenReflections": "_StickmanReflection"}
    for name, suffix in holders.items():
        write("data/%s.json" % name, {"type": "MaterialHolder", "fields": {"_materialsList": [c + suffix for c in COLORS]}})
    write("data/GameConstants.json", {"type": "GameConstantsHolder", "fields": {"AfterWatchRewardedAmount": 50}})


def sprites():
    write("sprites.json", {"sprites": [
        {"name": "rect", "shape": "rect"},
        {"name": "panel", "shape": "rounded", "radius": 28},
        {"name": "button", "shape": "rounded", "radius": 22},
        {"name": "pill", "shape": "rounded", "radius": 40},
        {"name": "circle", "shape": "circle"},
        {"name": "star_yellow", "shape": "circle"},
        {"name": "star_gray", "shape": "circle"},
    ] + windows.sprites() + helpers.sprites() + powerups.sprites() + inlevel.sprites() + windows.draw_sprites(hud.pictures())})


def sounds():
    audio.write_all(ASSETS)
    levelmap.sounds(lambda name, parts, **kw: audio.write_beeps(os.path.join(ASSETS, "audio", name), parts, **kw))


# --- Scenes -----------------------------------------------------------------------------------------

def loading_scene():
    bar_w = 520
    objects = [
        {"id": "transition", "name": "SceneTransitionController", "components": [{"type": "SceneTransitionController"}]},
        {"id": "effects", "name": "EffectsService", "components": [{"type": "EffectsService", "_hitEffect": "HitEffect"}]},
        {"id": "camera", "name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic": True, "backgroundColor": "#1b2a3aff"}]},
    ] + services.loading_scene_objects() + [
        canvas("canvas", "LoadingCanvas", [
            ui("startBg", "StartBackground", full_rect(), [image("#ffb74dff", raycast=False)], [
                ui("title", "Title", rect((0.5, 0.62), size=(640, 160)), [text("Vosk Parking", 72, bold=True)]),
            ], active=False),
            ui("bg1", "BackgroundBetweenLevels1", full_rect(), [image("#4fc3f7ff", raycast=False)], [
                ui("hint1", "Hint", rect((0.5, 0.62), size=(640, 120)), [text("Tap a bus to park it", 44)]),
            ], active=False),
            ui("bg2", "BackgroundBetweenLevels2", full_rect(), [image("#81c784ff", raycast=False)], [
                ui("hint2", "Hint", rect((0.5, 0.62), size=(640, 120)), [text("Match passengers by colour", 44)]),
            ], active=False),
            ui("barBack", "BarBack", rect((0.5, 0.25), size=(bar_w + 16, 52)), [image("#00000080", "pill", raycast=False)]),
            ui("barFill", "BarFill", rect((0.5, 0.25), size=(bar_w, 36)),
               [image("#ffeb3bff", "pill", raycast=False, cid="fill", imageType="Filled", fillMethod="Horizontal",
                      fillOrigin=0, fillAmount=0.0)]),
            ui("bus", "Bus", rect((0.5, 0.25), pos=(-bar_w / 2, 56), size=(84, 48)),
               [image("#ffca28ff", "button", raycast=False)], [
                   ui("busWindow", "Window", rect((0.5, 0.6), size=(60, 16)), [image("#263238ff", "pill", raycast=False)]),
               ]),
            ui("fade", "BlackFade", full_rect(), [image("#000000ff", raycast=False, cid="fadeImage")]),
        ], order=0),
        {"id": "loading", "name": "Loading", "components": [
            {"type": "Loading", "LoadingFill_UI": "@fill", "_timeDurationAtStart": 2.0, "_timeDurationBetweenLevels": 1.0,
             "_blackFadeImage": "@fadeImage", "busImage": "@bus", "_startXForBus": -bar_w / 2, "_endXForBus": bar_w / 2,
             "_startLoadingBackground": "@startBg", "_backgroundsBetweenLevels": ["@bg1", "@bg2"]}]},
    ]
    objects = helpers.loading_scene(objects)
    write("scenes/loading.json", {"objects": objects})


def level_scene(n):
    content = levels.content(n)
    level_services = {"id": "services", "name": "LevelServices", "components": [
        {"type": "LevelService"},
        {"type": "AudioSource", "id": "sfx"},
        {"type": "SoundService", "_audioSource": "@sfx", "_tapSound": "tap", "_buttonSound": "button",
         "_hitSound": "hit", "_sort": "sort", "_full": "full", "_win": "win", "_fail": "fail",
         "_noCoinPOP": "nocoin", "_moving": "moving", "_getWithCoins": "getwithcoins", "_getWithAd": "getwithad",
         "_backgroundMusic": "@music"},
        {"type": "VibrationService"},
        {"type": "ObjectPool", "id": "pool", "_template": "TapParticle", "_initialSize": 10, "_spawnParent": "@services"},
        {"type": "TouchManagerUI", "_camera": "@cameraComponent", "pool": "@pool", "_particleDistance": 0.5},
    ], "children": [
        {"id": "music", "name": "BackgroundMusic",
         "components": [{"type": "AudioSource", "id": "musicSource", "clip": "music", "loop": True, "playOnAwake": True,
                         "volume": 0.5}]},
    ]}
    hud_canvas = canvas("hud", "HUD", [
        hud.top_area(text("Level", 48, bold=True, cid="levelTextC"), content.get("hud", []) + [levelmap.hud_map_button()]),
        ui("coinsAfter", "CoinsAfterLevel", rect((0.5, 0.5), size=(200, 60)), [text("0", 40, cid="coinsAfterC")],
           active=False),
        ui("fade", "BlackFade", full_rect(), [image("#000000ff", raycast=False, cid="fadeImage")]),
    ], order=0)
    hud_canvas["components"].append({"type": "UIService", "_levelText": "@levelTextC", "_coinsAfterLevel": "@coinsAfterC",
                                     "_starsAfterLevel": [], "_yellowStar": "star_yellow", "_grayStar": "star_gray",
                                     "_blackFadeImage": "@fadeImage"})
    objects = [
        {"id": "camera", "name": "Main Camera", "position": content.get("camera_position", [0, 26, -16]),
         "rotation": content.get("camera_rotation", [58, 0, 0]),
         "components": [{"type": "Camera", "id": "cameraComponent", "fieldOfView": content.get("camera_fov", 50),
                         "backgroundColor": "#87ceebff"}]},
        {"id": "ground", "name": "Ground", "position": [0, -0.05, 0], "scale": [60, 0.1, 80],
         "components": [{"type": "MeshRenderer", "shape": "Box", "material": "Ground"}]},
        level_services,
    ] + services.level_scene_objects() + content.get("objects", []) + [emojis.spawner(), hud_canvas]
    objects = windows.level_windows(objects)
    objects = powerups.level_powerups(objects)
    objects = helpers.level_scene(n, levels.LEVELS[n], objects)
    objects = inlevel.level_windows(objects, n)
    write("scenes/level%02d.json" % n, {"objects": objects})


def main():
    materials()
    sprites()
    sounds()
    emojis.documents(write)
    services.templates(write)
    puzzle.templates(write)
    windows.templates(write)
    levelmap.templates(write)
    loading_scene()
    for n in range(1, 17):
        level_scene(n)
    levelmap.scene(write)
    helpers.diagnostics_scene(write)
    scenes = (["scenes/loading.json"] + ["scenes/level%02d.json" % n for n in range(1, 17)] + [levelmap.MAP_SCENE] +
              [helpers.DIAGNOSTICS_SCENE])
    assert scenes.index(levelmap.MAP_SCENE) == levelmap.MAP_SCENE_INDEX
    write("scenes/build.json", {"scenes": scenes})


if __name__ == "__main__":
    main()
