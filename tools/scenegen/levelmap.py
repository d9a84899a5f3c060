"""The level map: its scene (a scroll view of level icons, the coin counter, the play button and the gift
box pop-up with its rewarded x3 claim), the four icon templates, the gift box's sounds, and the level
HUD's button that leads to the map.

The map's scene comes after the level scenes in the build list (MAP_SCENE_INDEX).

Sizes are reference pixels of the 720 x 1280 canvas; y grows upwards. The scroll view lies between the
top bar and the bottom bar, which are drawn after it: icons scrolled out of the view pass under them.
"""
import hud
from uikit import full_rect, image, rect, text, ui
from windows import BLUE, GREEN, INK, PANEL, WHITE, at, label

# The loading scene is 0 and the level scenes 1 to 16.
MAP_SCENE_INDEX = 17
MAP_SCENE = "scenes/levelmap.json"

ROW_HEIGHT = 88
ROW_SPACING = 12
ROW = ROW_HEIGHT + ROW_SPACING
TOP_BAR = 230     # from the top of the screen, the banner's strip included
BOTTOM_BAR = 200
VIEW_HEIGHT = 1280 - TOP_BAR - BOTTOM_BAR

DIM = "#0d1b2ab3"
ROAD_DONE = "#a5d6a7ff"
ROAD_AHEAD = "#b0bec5ff"


# --- Icons ------------------------------------------------------------------------------------------

def _icon(name, road, mark_children, mark_color, mark_sprite="circle"):
    """An icon row: child 0 the road through it, child 1 the mark the map scales, with the number."""
    return {"object": {"id": "root", "name": name, "components": [rect(size=(300, ROW_HEIGHT))], "children": [
        ui("road", "Road", at((0, 0), (16, ROW)), [image(road, raycast=False)]),
        ui("mark", "Mark", at((0, 0), (56, 56)), [image(mark_color, mark_sprite, raycast=False)],
           mark_children + [label("number", "0", (0, -2), (56, 40), 26)]),
    ]}}


def templates(write):
    write("templates/MapLevelPrev.json", _icon("LevelPrev", ROAD_DONE, [], "#66bb6aff"))
    write("templates/MapLevelCurrent.json", _icon("LevelCurrent", ROAD_AHEAD, [
        ui("ring", "Ring", at((0, 0), (48, 48)), [image("#fb8c00ff", "circle", raycast=False)])], WHITE))
    write("templates/MapLevelNormal.json", _icon("LevelNormal", ROAD_AHEAD, [], "#78909cff"))
    write("templates/MapLevelGift.json", _icon("LevelGift", ROAD_AHEAD, [
        ui("ribbon", "Ribbon", at((0, 17), (56, 8)), [image("#ffd54fff", raycast=False)]),
        ui("bowL", "BowL", at((-9, 30), (18, 12)), [image("#ffd54fff", "pill", raycast=False)]),
        ui("bowR", "BowR", at((9, 30), (18, 12)), [image("#ffd54fff", "pill", raycast=False)])],
        "#8e24aaff", mark_sprite="button"))


def sounds(tone):
    tone("giftopen.wav", [(523, 0.06), (659, 0.06), (784, 0.1)])
    tone("giftdrop.wav", [(1568, 0.04), (1319, 0.04), (1047, 0.06)])


# --- The level HUD's way to the map ---------------------------------------------------------------

def hud_map_button():
    """The level HUD's map button, in row 2 of the HUD's top area: the engine's scene load by index with the
    HUD's fade image."""
    return ui("toMap", "MapButton", rect((0, 1), pos=(272, hud.ROW2_Y), size=(112, 72), pivot=(0, 1)), [
        image("#5e35b1ff", "pill", cid="toMapImg"),
        {"type": "SceneLoad", "id": "toMapLoad", "sceneIndex": MAP_SCENE_INDEX, "fade": "@fadeImage", "fadeSeconds": 0.1},
        {"type": "Button", "id": "toMapButton", "onClick": [{"target": "@toMapLoad", "method": "Load"}]},
    ], [label("toMapText", "MAP", (0, 2), (112, 72), 34)])


# --- The map scene ----------------------------------------------------------------------------------

def _button(oid, name, pos, size, color, children, on_click=(), comps=()):
    click = {"type": "Button", "id": oid + "Button"}
    if on_click:
        click["onClick"] = list(on_click)
    return ui(oid, name, at(pos, size), [image(color, "pill", cid=oid + "Img")] + list(comps) + [click], children)


def _gift_popup():
    claim = _button("giftClaim", "GiftClaim", (-125, -215), (220, 96), GREEN,
                    [label("giftClaimText", "CLAIM", (0, 0), (200, 80), 40)],
                    on_click=[{"target": "@giftBox", "method": "ClaimGiftBox"}])
    # The tripled claim waits behind a rewarded gate that starts closed on every visit.
    x3 = _button("giftX3", "GiftClaimX3", (125, -215), (220, 96), BLUE, [
        ui("giftAdReady", "GiftAdReady", at((-62, 0), (60, 60)),
           [image(WHITE, "ad_active", raycast=False), {"type": "ActiveSwitch", "id": "giftAdReadySwitch"}]),
        ui("giftAdNotReady", "GiftAdNotReady", at((-62, 0), (60, 60)),
           [image(WHITE, "ad_inactive", raycast=False), {"type": "ActiveSwitch", "id": "giftAdNotReadySwitch"}],
           active=False),
        label("giftX3Text", "x3", (30, 0), (110, 80), 44),
    ], on_click=[{"target": "@giftGate", "method": "WatchAd"}], comps=[
        {"type": "UniqueId", "Id": "levelmap_giftbox_x3"},
        {"type": "VideoAdAnalytics"},
        {"type": "RewardedConstraint", "id": "giftGate", "_rememberResult": False, "_neededViews": 1,
         "_rewardedName": "GiftBox",
         "_rewardAvailable": [{"target": "@giftAdReadySwitch", "method": "Show"},
                              {"target": "@giftAdNotReadySwitch", "method": "Hide"}],
         "_rewardUnavailable": [{"target": "@giftAdReadySwitch", "method": "Hide"},
                                {"target": "@giftAdNotReadySwitch", "method": "Show"}],
         "_adWatchFinished": [{"target": "@giftBox", "method": "ClaimWithAds"}]},
    ])
    box = ui("giftPicture", "GiftPicture", at((0, 75), (200, 170)), [
        image("#00000000"), {"type": "Button", "onClick": [{"target": "@giftBox", "method": "OpenBoxSoundPlay"}]}], [
        ui("giftBody", "GiftBody", at((0, -20), (170, 120)), [image("#e53935ff", "button", raycast=False)]),
        ui("giftLid", "GiftLid", at((0, 50), (196, 40)), [image("#c62828ff", "button", raycast=False)]),
        ui("giftRibbonV", "GiftRibbonV", at((0, -5), (30, 150)), [image("#ffd54fff", raycast=False)]),
        ui("giftBowL", "GiftBowL", at((-28, 78), (52, 34)), [image("#ffd54fff", "pill", raycast=False)]),
        ui("giftBowR", "GiftBowR", at((28, 78), (52, 34)), [image("#ffd54fff", "pill", raycast=False)]),
    ])
    content = ui("giftContent", "GiftBoxContent", at((0, 0), (580, 660)), [
        image(PANEL, "panel"),
        {"type": "GiftBox", "id": "giftBox", "_openBoxClip": "giftopen", "_itemDropClip": "giftdrop",
         "_buttonClickClip": "button", "_coinText": "@giftCoinsTextC"},
    ], [
        label("giftTitle", "GIFT BOX", (0, 255), (500, 80), 54, INK),
        box,
        ui("giftCoin", "GiftCoin", at((-70, -80), (80, 80)), [image(WHITE, "coin", raycast=False)]),
        ui("giftCoins", "GiftCoins", at((55, -80), (160, 80)),
           [text("0", 60, "#f57f17ff", align="MiddleLeft", bold=True, cid="giftCoinsTextC")]),
        claim,
        x3,
    ])
    return ui("giftPopup", "GiftPopup", full_rect(), [{"type": "AudioSource", "id": "giftAudio"}], [
        ui("giftBg", "GiftBackground", full_rect(), [image(DIM)]),
        content,
    ], active=False)


def _map_content():
    return ui("mapContent", "LevelMap", rect((0, 1), (1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 1)), [
        {"type": "VerticalLayoutGroup", "spacing": ROW_SPACING, "childAlignment": "UpperCenter",
         "childControlWidth": False, "childControlHeight": False,
         "childForceExpandWidth": False, "childForceExpandHeight": False},
        {"type": "LevelMap", "_levelImages": "MapLevelNormal", "_normalLevel": "MapLevelNormal",
         "_giftLevel": "MapLevelGift", "_prevLevel": "MapLevelPrev", "_currentLevel": "MapLevelCurrent",
         "_giftBox": "@giftBox", "_playButton": "@playButton", "_coins": "@mapCoinsTextC",
         "_totalLevelCount": 0, "_isGiftBox": False,
         # Up to level 20 the view starts at level 4, so that levels 6, 10 and 11 show; from 21 on the
         # current level, always the 21st icon, sits in the middle. The road starts one row earlier.
         "_firstPos": [0, 3 * ROW, 0], "_firstPos02": [0, 2 * ROW, 0],
         "_secondPos": [0, 20 * ROW + ROW / 2 - VIEW_HEIGHT / 2, 0],
         "_secondPos02": [0, 19 * ROW + ROW / 2 - VIEW_HEIGHT / 2, 0]},
    ])


def scene(write):
    view = ui("mapView", "MapView", rect((0, 0), (1, 1), pos=(0, (BOTTOM_BAR - TOP_BAR) / 2),
                                          size=(0, -(BOTTOM_BAR + TOP_BAR))), [
        image("#00000000"),
        {"type": "ScrollRect", "content": "@mapContent", "vertical": True, "horizontal": False, "scrollSensitivity": ROW},
    ], [_map_content()])
    top = ui("mapTop", "MapTopBar", rect((0, 1), (1, 1), pos=(0, -100), size=(0, TOP_BAR - 100), pivot=(0.5, 1)),
             [image("#5e35b1ff")], [
                 label("mapTitle", "LEVEL MAP", (70, 0), (360, 80), 48),
                 ui("mapWallet", "MapWallet", rect((0, 0.5), pos=(24, 0), size=(190, 72), pivot=(0, 0.5)),
                    [image("#00000066", "pill", raycast=False), {"type": "CoinsService", "_coinTxt": "@mapCoinsTextC"}], [
                        ui("mapCoin", "MapCoin", at((-64, 0), (60, 60)), [image(WHITE, "coin", raycast=False)]),
                        ui("mapCoinsText", "MapCoinsText", at((26, 0), (120, 64)),
                           [text("0", 40, bold=True, align="MiddleLeft", cid="mapCoinsTextC")]),
                    ]),
             ])
    # Above the view the banner's strip: the same colour as the bar, so the bar seems to reach the top.
    strip = ui("mapTopStrip", "MapTopStrip", rect((0, 1), (1, 1), pos=(0, 0), size=(0, 100), pivot=(0.5, 1)),
               [image("#4527a0ff")])
    bottom = ui("mapBottom", "MapBottomBar", rect((0, 0), (1, 0), pos=(0, 0), size=(0, BOTTOM_BAR), pivot=(0.5, 0)),
                [image("#5e35b1ff")], [
                    ui("play", "PlayButton", at((0, 0), (360, 112)),
                       [image(GREEN, "pill", cid="playImg"), {"type": "Button", "id": "playButton"}],
                       [label("playText", "PLAY", (0, 2), (300, 90), 56)]),
                ])
    hud = {"id": "mapCanvas", "name": "MapCanvas", "components": [
        {"type": "Canvas", "sortingOrder": 0}, full_rect(),
        {"type": "UIService", "_blackFadeImage": "@fadeImage"}], "children": [
        ui("mapBg", "MapBackground", full_rect(), [image("#9ccc65ff", raycast=False)]),
        view, strip, top, bottom, _gift_popup(),
        ui("fade", "BlackFade", full_rect(), [image("#000000ff", raycast=False, cid="fadeImage")]),
    ]}
    objects = [
        {"id": "camera", "name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic": True, "backgroundColor": "#9ccc65ff"}]},
        {"id": "services", "name": "MapServices", "components": [
            {"type": "AudioSource", "id": "sfx"},
            {"type": "SoundService", "_audioSource": "@sfx", "_buttonSound": "button"},
            {"type": "VibrationService"},
        ]},
        {"id": "events", "name": "Analytics", "components": [{"type": "LevelEvents"}, {"type": "AdAnalytics"}]},
        {"id": "banner", "name": "Banner", "components": [{"type": "ShowBannerAtStart"}]},
        hud,
    ]
    write(MAP_SCENE, {"objects": objects})
