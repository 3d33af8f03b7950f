#!/usr/bin/env python3
"""Writes the front screens' scenes and templates: the welcome screen with the
agreement pop-up, the three level-selection screens (pages, card pages and the
2021 calendar), the two achievement screens, the achievement card and the
tables of the paged achievement screen.

The page screens get as many cells as there are levels in
assets/Configs/LevelCfg.json, the achievement screen as many pages as its table
fills. Run it again after changing those tables:

    python3 tools/make_front_screens.py [--assets DIR]
"""

import argparse
import calendar
import json
import math
import os
import re

INK = "#3B2C4F"
CREAM = "#FFF4DE"
ORANGE = "#F28C38"

# Screens are laid out for a 640 x 1136 canvas; y grows upwards from the centre.
PAGE_CELLS_PER_ROW = 3
STAGE_PAGES = 2
ACHIEVEMENT_GROUPS_PER_PAGE = 4

MONTHS_EN = ["January", "February", "March", "April", "May", "June", "July",
             "August", "September", "October", "November", "December"]
MONTHS_ZH = ["一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月",
             "十月", "十一月", "十二月"]
WEEK_EN = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
WEEK_ZH = ["一", "二", "三", "四", "五", "六", "日"]

AGREEMENT = {
    "en": "1. The game is free to play. Some hints and some calendar days are opened by "
          "watching a video advertisement; nothing else is sold.\n\n"
          "2. Your progress stays on this device. Removing the game removes it.\n\n"
          "3. Please play in moderation and take a break now and then.\n\n"
          "4. The rooms, pictures and sounds of the game belong to its makers; please do "
          "not copy them.\n\n"
          "5. When the rules change, the game asks you again before you play.",
    "zh-cn": "1. 本游戏免费。部分提示和日历中的部分关卡可通过观看视频广告解锁，没有其他付费内容。\n\n"
             "2. 你的进度只保存在本设备上，删除游戏即删除进度。\n\n"
             "3. 请适度游戏，注意休息。\n\n"
             "4. 游戏中的房间、图片和声音归制作者所有，请勿复制。\n\n"
             "5. 条款变更时，游戏会在你开始游戏前再次询问。",
    "zh-hk": "1. 本遊戲免費。部分提示和日曆中的部分關卡可透過觀看影片廣告解鎖，沒有其他付費內容。\n\n"
             "2. 你的進度只保存在本裝置上，刪除遊戲即刪除進度。\n\n"
             "3. 請適度遊戲，注意休息。\n\n"
             "4. 遊戲中的房間、圖片和聲音歸製作者所有，請勿複製。\n\n"
             "5. 條款變更時，遊戲會在你開始遊戲前再次詢問。",
}
PRIVACY = {
    "en": "What the game keeps: a random user id made on the first start, your level "
          "progress, achievements and sound setting, all on this device.\n\n"
          "What it shares: the advertising and analytics services of the game receive the "
          "user id, the device model and which ads were shown.\n\n"
          "What it never collects: your name, contacts, location, photos or messages.\n\n"
          "You can withdraw your consent at any time by removing the game.",
    "zh-cn": "游戏保存的内容：首次启动时生成的随机用户编号、关卡进度、成就和声音设置，全部保存在本设备上。\n\n"
             "游戏分享的内容：游戏的广告和统计服务会收到用户编号、设备型号以及展示过的广告。\n\n"
             "游戏从不收集：你的姓名、联系人、位置、照片或消息。\n\n"
             "你可以随时删除游戏以撤回同意。",
    "zh-hk": "遊戲保存的內容：首次啟動時產生的隨機用戶編號、關卡進度、成就和聲音設定，全部保存在本裝置上。\n\n"
             "遊戲分享的內容：遊戲的廣告和統計服務會收到用戶編號、裝置型號以及展示過的廣告。\n\n"
             "遊戲從不收集：你的姓名、聯絡人、位置、相片或訊息。\n\n"
             "你可以隨時刪除遊戲以撤回同意。",
}


class Ids:
    """Object ids of one file."""

    def __init__(self, start=10):
        self.next = start

    def __call__(self):
        self.next += 1
        return self.next


def ref(i):
    return {"ref": i}


def call(target, method, argument=None):
    c = {"target": ref(target), "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def image(sprite, raycast=False, sliced=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def label(en, zh, zh_hk=None, size=30, color=INK, align="MiddleCenter", bold=True, wrap=False):
    text = {"type": "Text", "text": en, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}
    if bold:
        text["fontStyle"] = "Bold"
    if wrap:
        text["horizontalOverflow"] = "Wrap"
    return [text, {"type": "TGLangLabel", "texts": {"en": en, "zh-cn": zh, "zh-hk": zh_hk or zh}}]


def obj(name, pos=None, size=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if pos is not None:
        o["anchoredPosition"] = pos
    if size is not None:
        o["sizeDelta"] = size
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def stretch(name, components=None, children=None, **extra):
    return obj(name, anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0], components=components,
               children=children, **extra)


def round_button(name, pos, icon, calls, sprite="Sprites/UI/btn_round", size=110, **extra):
    return obj(name, pos, [size, size],
               [image(sprite, raycast=True), {"type": "VLButtonScale", "onClick": calls}],
               [obj("Icon", [0, 4], [size * 0.64, size * 0.64],
                    [image("Sprites/UI/" + icon)])], **extra)


def wide_button(name, pos, size, warm, texts, calls):
    sprite = "Sprites/UI/btn_wide_warm" if warm else "Sprites/UI/btn_wide"
    return obj(name, pos, size,
               [image(sprite, raycast=True, sliced=True), {"type": "VLButtonScale", "onClick": calls}],
               [obj("Label", [0, 6], [size[0] - 40, size[1] - 30],
                    label(*texts, size=38, color=CREAM))])


def caption(name, pos, texts, size=26, width=240):
    return obj(name, pos, [width, 44], label(*texts, size=size))


def title_ribbon(texts, y=476):
    return obj("Title", [0, y], [520, 110], [image("Sprites/UI/panel_title", sliced=True)],
               [obj("Label", [0, 6], [480, 72], label(*texts, size=42, color=CREAM))])


def scene(canvas_children, comment, extra_roots=()):
    roots = [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5.68, "farClipPlane": 1010,
                         "backgroundColor": [0.49, 0.78, 0.89, 1]}]},
        {"id": 2, "name": "Canvas",
         "components": [
             {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": ref(1),
              "planeDistance": 100},
             {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
              "referenceResolution": [640, 1136], "matchWidthOrHeight": 1},
             {"type": "GraphicRaycaster"}],
         "children": [stretch("Background", [image("Sprites/UI/front_bg")])] + canvas_children},
    ]
    roots.extend(extra_roots)
    return comment, {"objects": roots}


def write(assets, path, content):
    comment, data = content
    full = os.path.join(assets, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        for line in comment.strip().splitlines():
            f.write("// " + line + "\n")
        f.write("// Made by tools/make_front_screens.py.\n")
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def read_table(assets, name):
    with open(os.path.join(assets, "Configs", name + ".json"), encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"^\s*//.*$", "", text, flags=re.M)
    return json.loads(text)


# ---------------------------------------------------------------- welcome

def text_page(name, texts, title, close_calls, active=False):
    """A pop-up page with a title, a long text and a close button."""
    return stretch(name, [image("Sprites/UI/dim", raycast=True)], [
        obj("Box", [0, 0], [580, 960], [image("Sprites/UI/panel_frame", sliced=True)], [
            obj("Title", [0, 420], [480, 60], label(*title, size=36)),
            obj("Body", [0, -20], [500, 780],
                label(texts["en"], texts["zh-cn"], texts["zh-hk"], size=24, align="UpperLeft",
                      bold=False, wrap=True)),
            round_button("Close", [250, 440], "icon_close", close_calls, size=90),
        ])], active=active)


def welcome(assets):
    ids = Ids()
    welcome_id, toggle_id, agreement_id, viewer_id = ids(), ids(), ids(), ids()
    panel_id, yhxy_id, ysqx_id = ids(), ids(), ids()
    viewer_agreement_id, viewer_privacy_id = ids(), ids()
    agreement_title = ("User Agreement", "用户协议", "用戶協議")
    privacy_title = ("Privacy Policy", "隐私政策", "私隱政策")

    def link(name, pos, texts, calls):
        text, lang = label(*texts, size=26, bold=False, color=INK)
        text["raycastTarget"] = True
        return obj(name, pos, [260, 50], [text, lang] +
                   [{"type": "TextUnderLine"}, {"type": "Button", "transition": "None",
                                                "onClick": calls}])

    sound = obj("Sound", [-130, -400], [110, 110], [image("Sprites/UI/btn_round")], [
        obj("Switch", [0, 4], [72, 72],
            [image("Sprites/UI/icon_sound_on", raycast=True),
             {"type": "VLButtonToggle", "m_disableSp": "Sprites/UI/icon_sound_off",
              "onClick": [call(welcome_id, "Welcome.onClickSound")]}], id=toggle_id)])

    viewer = stretch("Viewer", [{"type": "YhxyCtrlCom", "yhyx_root": ref(viewer_agreement_id),
                                 "yszc_root": ref(viewer_privacy_id)}], [
        dict(text_page("AgreementPage", AGREEMENT, agreement_title,
                       [call(viewer_id, "YhxyCtrlCom.HideFunc")]), id=viewer_agreement_id),
        dict(text_page("PrivacyPage", PRIVACY, privacy_title,
                       [call(viewer_id, "YhxyCtrlCom.HideFunc")]), id=viewer_privacy_id),
    ], id=viewer_id, active=False)

    popup = stretch("AgreementPopup", [image("Sprites/UI/dim", raycast=True)], [
        obj("Box", [0, 0], [580, 700], [image("Sprites/UI/panel_frame", sliced=True)], [
            obj("Title", [0, 280], [500, 60],
                label("User Agreement and Privacy", "用户协议与隐私政策", "用戶協議與私隱政策", size=34)),
            obj("Body", [0, 110], [480, 220],
                label("Before you play, please read and accept our User Agreement and our "
                      "Privacy Policy. Tap their names to read them.",
                      "开始游戏前，请阅读并同意我们的用户协议和隐私政策。点按名称即可阅读。",
                      "開始遊戲前，請閱讀並同意我們的用戶協議和私隱政策。點按名稱即可閱讀。",
                      size=26, bold=False, wrap=True, align="UpperLeft")),
            link("ReadAgreement", [-120, -30], agreement_title,
                 [call(agreement_id, "UserXY.Click", 1)]),
            link("ReadPrivacy", [120, -30], privacy_title, [call(agreement_id, "UserXY.Click", 2)]),
            wide_button("Accept", [0, -140], [360, 110], True, ("Accept", "同意", "同意"),
                        [call(agreement_id, "UserXY.onAccept")]),
            wide_button("Refuse", [0, -262], [360, 100], False, ("Refuse", "不同意", "不同意"),
                        [call(agreement_id, "UserXY.onRefuse")]),
        ])], id=panel_id, active=False)

    agreement = stretch("Agreement", [{"type": "UserXY", "yhxy": ref(yhxy_id), "ysqx": ref(ysqx_id),
                                       "xieyiPanel": ref(panel_id),
                                       "ShowOnLaunch": ref(agreement_id)}], [
        popup,
        dict(text_page("AgreementPage", AGREEMENT, agreement_title,
                       [call(agreement_id, "UserXY.Close", 1)]), id=yhxy_id, active=False),
        dict(text_page("PrivacyPage", PRIVACY, privacy_title,
                       [call(agreement_id, "UserXY.Close", 2)]), id=ysqx_id, active=False),
    ], id=agreement_id)

    screen = stretch("Welcome", [{"type": "Welcome", "m_SoundToggle": ref(toggle_id)}], [
        obj("Title", [0, 330], [600, 170], [image("Sprites/UI/panel_title", sliced=True)],
            [obj("Label", [0, 10], [540, 110],
                 label("Escape Rooms", "密室逃脱", "密室逃脫", size=60, color=CREAM))]),
        obj("Subtitle", [0, 200], [560, 60],
            label("Ten rooms. One way out of each.", "十个房间，每间都有出路。", "十個房間，每間都有出路。",
                  size=30)),
        wide_button("Play", [0, -10], [380, 130], True, ("Play", "开始游戏", "開始遊戲"),
                    [call(welcome_id, "Welcome.ClickStart")]),
        wide_button("Prologue", [0, -160], [380, 110], False, ("Prologue", "序章", "序章"),
                    [call(welcome_id, "Welcome.ClickStartAnim")]),
        sound,
        caption("SoundCaption", [-130, -482], ("Sound", "声音", "聲音")),
        round_button("MoreGames", [130, -400], "icon_star", [call(welcome_id, "Welcome.ClickOppoMore")],
                     sprite="Sprites/UI/btn_round_teal"),
        caption("MoreGamesCaption", [130, -482], ("More games", "更多游戏", "更多遊戲")),
        link("AgreementLink", [-140, -535], agreement_title,
             [call(viewer_id, "YhxyCtrlCom.ShowYhxy", True)]),
        link("PrivacyLink", [140, -535], privacy_title,
             [call(viewer_id, "YhxyCtrlCom.ShowYhxy", False)]),
        viewer,
        agreement,
    ], id=welcome_id)
    write(assets, "Scenes/Welcome.json", scene([screen], """
The welcome screen: play, the prologue ("Level0"), the sound switch, more
games, the user agreement and privacy policy, and the agreement pop-up that
shows until the player accepts."""))


# ---------------------------------------------------------------- page screens

def stage_cell(name):
    return obj(name, None, None, [
        {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
        {"type": "Sable.StageItem"}], [
        stretch("unlock_img", [image("Sprites/UI/cell_unlocked")]),
        stretch("stage_pass", [image("Sprites/UI/cell_passed")]),
        stretch("lock_img", [image("Sprites/UI/stage_cell_locked")]),
        obj("lv_txt", [0, 8], [120, 80], label("1", "1", size=52)[:1]),
        obj("click_img", [0, 0], [170, 170], [image("Sprites/UI/cell_selected")]),
    ])


def page_screen(assets, component, path, levels):
    ids = Ids()
    screen_id, scroll_id, box_id, xg_id = ids(), ids(), ids(), ids()
    left_id, right_id, img_id = ids(), ids(), ids()
    pages = STAGE_PAGES if levels > PAGE_CELLS_PER_ROW else 1
    per_page = math.ceil(levels / pages)
    page_w, page_h = 560, 340
    page_list = []
    k = 0
    for p in range(pages):
        cells = [stage_cell("Cell%d" % (k + j + 1)) for j in range(per_page)]
        k += per_page
        page_list.append(obj("Page%d" % (p + 1), None, [page_w, page_h], [
            {"type": "GridLayoutGroup", "cellSize": [150, 150], "spacing": [28, 24],
             "constraint": "FixedColumnCount", "constraintCount": PAGE_CELLS_PER_ROW,
             "childAlignment": "MiddleCenter"}], cells))
    dots = [obj("Dot%d" % (i + 1), None, [34, 34], [image("Sprites/UI/dot")],
                [stretch("Ring", None, [stretch("On", [image("Sprites/UI/dot_on")])])])
            for i in range(pages)]
    screen = stretch("Screen", [{
        "type": component, "m_ScrollRect": ref(scroll_id), "m_levelimg": ref(img_id),
        "m_Box": ref(box_id), "m_xg": ref(xg_id), "an_btnleft": ref(left_id),
        "an_btnright": ref(right_id), "cur_level": 1}], [
        title_ribbon(("Choose a level", "选择关卡", "選擇關卡")),
        obj("Picture", [0, 222], [262, 352], [image("Sprites/UI/panel_frame", sliced=True)], [
            obj("LevelImg", [0, 0], [222, 312], [image(None, preserveAspect=True)], id=img_id)]),
        obj("Scroll", [0, -170], [page_w, page_h], [
            {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
            {"type": "RectMask2D"},
            {"type": "ScrollRect", "content": ref(box_id), "horizontal": True, "vertical": False,
             "movementType": "Clamped", "inertia": False}], [
            obj("Box", None, [page_w * pages, 0], [
                {"type": "HorizontalLayoutGroup", "childControlWidth": False,
                 "childControlHeight": False, "childForceExpandWidth": False}],
                page_list, id=box_id, anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5])],
            id=scroll_id),
        round_button("PrevPage", [-210, -378], "icon_back", [call(screen_id, component + ".ClickPreStage")],
                     sprite="Sprites/UI/btn_round_teal", size=84, id=left_id),
        round_button("NextPage", [210, -378], "icon_next", [call(screen_id, component + ".ClickNextStage")],
                     sprite="Sprites/UI/btn_round_teal", size=84, id=right_id),
        obj("Dots", [0, -378], [200, 40], [{"type": "HorizontalLayoutGroup", "spacing": 14,
                                            "childAlignment": "MiddleCenter",
                                            "childControlWidth": False,
                                            "childControlHeight": False,
                                            "childForceExpandWidth": False}], dots, id=xg_id),
        round_button("Home", [-150, -462], "icon_home", [call(screen_id, component + ".onClickHome")]),
        caption("HomeCaption", [-150, -540], ("Home", "主页", "主頁")),
        round_button("Achievements", [150, -462], "icon_trophy",
                     [call(screen_id, component + ".onClickAchievement")]),
        caption("AchievementsCaption", [150, -540], ("Achievements", "成就", "成就")),
    ], id=screen_id)
    write(assets, "Scenes/%s.json" % path, scene([screen], """
Level selection in pages (%s): %d pages of %d levels, the picture of the
selected level, page arrows and dots. One tap selects a level, a second tap
on it starts it.""" % (component, pages, per_page)))


# ---------------------------------------------------------------- calendar

def calendar_screen(assets, year=2021):
    ids = Ids()
    screen_id, scroll_id, content_id, month_id = ids(), ids(), ids(), ids()
    cell, gap, top = 80, 6, 64
    months = []
    for m in range(1, 13):
        first, days = calendar.monthrange(year, m)  # Monday = 0
        children = [obj("Label", [0, -32], [600, 56],
                        [{"type": "LayoutElement", "ignoreLayout": True}] +
                        label(MONTHS_EN[m - 1], MONTHS_ZH[m - 1], size=32, color=ORANGE),
                        anchorMin=[0.5, 1], anchorMax=[0.5, 1])]
        children += [obj("Blank%d" % i, None, None) for i in range(first)]
        for d in range(1, days + 1):
            lock_id, pass_id, ad_id, txt_id = ids(), ids(), ids(), ids()
            children.append(obj("Day%d" % d, None, None, [
                image("Sprites/UI/cell_unlocked", raycast=True),
                {"type": "QDStageBookmark", "m_lockImg": ref(lock_id), "m_passImg": ref(pass_id),
                 "m_adImg": ref(ad_id), "m_LevelIDText": ref(txt_id)}], [
                stretch("pass", [image("Sprites/UI/cell_passed")], id=pass_id),
                stretch("lock", [image("Sprites/UI/stage_cell_locked")], id=lock_id),
                obj("day", [0, 5], [70, 50], label(str(d), str(d), size=30)[:1], id=txt_id),
                obj("ad", [-22, -22], [40, 40], [image("Sprites/UI/icon_video", raycast=True),
                                                 {"type": "VLEventTriggerListener"}],
                    id=ad_id, active=False),
            ]))
        rows = math.ceil((first + days) / 7)
        height = top + rows * (cell + gap) + 10
        months.append(obj("Month%d" % m, None, [620, height], [
            {"type": "GridLayoutGroup", "padding": [7, 7, top, 10], "cellSize": [cell, cell],
             "spacing": [gap, gap], "constraint": "FixedColumnCount", "constraintCount": 7}],
            children))
    titles = [obj("Month%d" % m, [0, 0], [480, 72],
                  label(MONTHS_EN[m - 1], MONTHS_ZH[m - 1], size=42, color=CREAM),
                  active=(m == 1)) for m in range(1, 13)]
    week = [obj("W%d" % i, [-263 + i * 86, 0], [80, 40],
                label(WEEK_EN[i], WEEK_ZH[i], size=24, color=INK if i < 6 else "#E0524A"))
            for i in range(7)]
    screen = stretch("Screen", [{
        "type": "QDStageScene", "m_ScrollRect": ref(scroll_id), "m_Content": ref(content_id),
        "m_month": ref(month_id)}], [
        obj("Title", [0, 476], [520, 110], [image("Sprites/UI/panel_title", sliced=True)], [
            obj("Months", [0, 6], [480, 72], [{"type": "QDStageMonth"}], titles, id=month_id)]),
        obj("Week", [0, 394], [620, 48], [image("Sprites/UI/strip", sliced=True)], week),
        obj("Scroll", [0, -22], [620, 780], [
            {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
            {"type": "RectMask2D"},
            {"type": "ScrollRect", "content": ref(content_id), "horizontal": False,
             "vertical": True, "movementType": "Clamped"}], [
            obj("Content", None, [0, 0], [
                {"type": "VerticalLayoutGroup", "childControlWidth": False,
                 "childControlHeight": False, "childForceExpandHeight": False,
                 "childAlignment": "UpperCenter"},
                {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                months, id=content_id, anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1])],
            id=scroll_id),
        round_button("Home", [-150, -478], "icon_home", [call(screen_id, "QDStageScene.onClickHome")],
                     size=100),
        caption("HomeCaption", [-150, -548], ("Home", "主页", "主頁")),
        round_button("Achievements", [150, -478], "icon_trophy",
                     [call(screen_id, "QDStageScene.onClickAchievement")], size=100),
        caption("AchievementsCaption", [150, -548], ("Achievements", "成就", "成就")),
    ], id=screen_id)
    write(assets, "Scenes/StageSceneCalendar.json", scene([screen], """
Level selection as the calendar of 2021: every day a level, months in seven
columns from Monday, the month title following the scroll. A locked Sunday
offers a video that opens its level."""))


# ---------------------------------------------------------------- achievements

def achievement_templates(assets):
    write(assets, "Stages/AchievementLine.json", ("One page of the achievement screen.", {"objects": [
        obj("AchievementLine", None, [600, 780], [
            {"type": "VerticalLayoutGroup", "spacing": 14, "padding": [0, 0, 8, 0],
             "childAlignment": "UpperCenter", "childControlWidth": False,
             "childControlHeight": False, "childForceExpandHeight": False}])]}))
    write(assets, "Stages/AchievementGroup.json", ("The achievements of one level.", {"objects": [
        obj("AchievementGroup", None, [590, 176], [image("Sprites/UI/strip", sliced=True),
                                                    {"type": "KivaAchievementItem"}], [
            obj("level_img", [-236, 0], [100, 118], [image(None, preserveAspect=True)]),
            obj("level_txt", [-148, 0], [76, 70], label("1", "1", size=48)[:1]),
            obj("achievement_box", [110, 0], [360, 150], [
                {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleLeft",
                 "childControlWidth": False, "childControlHeight": False,
                 "childForceExpandWidth": False}]),
        ])]}))
    write(assets, "Stages/AchievementCell.json", ("One achievement: picture or lock, and its frame.",
                                                 {"objects": [
        obj("AchievementCell", None, [136, 136], [{"type": "KivaAchievementCell"}], [
            obj("achievement_img", [0, 0], [112, 112], [image(None, preserveAspect=True)]),
            obj("achievement_lock", [0, 0], [136, 136], [image("Sprites/UI/ach_slot")]),
            obj("achievement_kuang", [0, 0], [136, 136], [image("Sprites/UI/frame_c")]),
        ])]}))
    write(assets, "Stages/AchievementPage.json", ("One page of the paged achievement screen.",
                                                 {"objects": [
        obj("AchievementPage", None, [600, 760], anchorMin=[0, 0.5], anchorMax=[0, 0.5],
            pivot=[0, 0.5], components=[
            {"type": "GridLayoutGroup", "cellSize": [150, 150], "spacing": [36, 36],
             "padding": [18, 18, 30, 0], "constraint": "FixedColumnCount", "constraintCount": 3,
             "childAlignment": "UpperCenter"}])]}))
    write(assets, "Stages/AchievementPagedItem.json", ("One achievement of the paged screen.",
                                                      {"objects": [
        obj("AchievementItem", None, [150, 150], [
            image(None, preserveAspect=True),
            {"type": "AchievementItem", "m_Mask": {"path": "AchievementItem/Mask"},
             "m_DisableColor": "#CFC8D8"}], [
            stretch("Mask", [image("Sprites/UI/ach_slot")])])]}))
    ids = Ids()
    card_id, img_id = ids(), ids()
    write(assets, "AchievementLayout.json", ("""
The achievement card, put once on the persistent UI canvas by the first
welcome screen. It waits just past the right edge and slides in (local x to
-165) when a new achievement is earned; a tap opens the achievement screen.""", {"objects": [
        obj("AchievementLayout", [0, 260], [0, 0], None, [
            obj("Card", [0, 0], [160, 196], [image("Sprites/UI/panel_frame", raycast=True, sliced=True),
                                            {"type": "KivaAchievementCard", "m_Img": ref(img_id)}], [
                obj("Caption", [0, 70], [150, 40], label("New!", "新成就", "新成就", size=26,
                                                         color=ORANGE)),
                obj("Picture", [0, -14], [120, 120], [image("Sprites/UI/ach_slot", raycast=True)],
                    id=img_id),
            ], id=card_id, pivot=[0, 0.5]),
        ], anchorMin=[1, 0.5], anchorMax=[1, 0.5])]}))


def achievement_layout_preview(assets):
    # Moved in by the slide, as a new achievement shows it.
    card = {"name": "Preview", "template": "AchievementLayout", "anchoredPosition": [-165, 260]}
    write(assets, "Scenes/AchievementLayout.json", scene([card], """
A preview of the achievement card template "AchievementLayout" (the game
puts the template on the persistent UI canvas; this scene only shows it).
The card is shown slid in, as a new achievement shows it."""))


def toggles_row(count, ids, ctrl_id, toggle_ctrl_id):
    toggles = []
    for i in range(count):
        on_id = ids()
        toggles.append(obj("Page%d" % (i + 1), None, [34, 34], [
            image("Sprites/UI/dot", raycast=False),
            {"type": "Toggle", "graphic": ref(on_id), "interactable": False, "transition": "None",
             "isOn": i == 0}], [stretch("On", [image("Sprites/UI/dot_on")], id=on_id)]))
    left_id, right_id = ids(), ids()
    row = obj("Toggles", [0, -400], [300, 40], [
        {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False},
        {"type": "ToggleCtrl", "scrollViewCtrl": ref(ctrl_id), "scrCtrl": ref(ctrl_id),
         "leftBtn": ref(left_id), "rightBtn": ref(right_id)}], toggles, id=toggle_ctrl_id)
    arrows = [round_button("PrevPage", [-220, -400], "icon_back", [], sprite="Sprites/UI/btn_round_teal",
                           size=84, id=left_id),
              round_button("NextPage", [220, -400], "icon_next", [], sprite="Sprites/UI/btn_round_teal",
                           size=84, id=right_id)]
    return row, arrows


def count_lines(records, per_line):
    groups, level = 0, 0
    for r in sorted(records, key=lambda r: r["Level"]):
        if r["Level"] > 0 and r["Level"] != level:
            level = r["Level"]
            groups += 1
    return max(1, math.ceil(groups / per_line))


def achievement_screen(assets, records):
    ids = Ids()
    screen_id, pager_id, content_id, toggles_id = ids(), ids(), ids(), ids()
    pages = count_lines(records, ACHIEVEMENT_GROUPS_PER_PAGE)
    row, arrows = toggles_row(pages, ids, pager_id, toggles_id)
    screen = stretch("Screen", [{
        "type": "KivaAchievementScene",
        "kuangSpArray": ["Sprites/UI/frame_c", "Sprites/UI/frame_b", "Sprites/UI/frame_a"],
        "content": ref(content_id), "achievement_root": "Stages/AchievementLine",
        "achievement_item": "Stages/AchievementGroup", "achievement_cell": "Stages/AchievementCell",
        "lineNum": ACHIEVEMENT_GROUPS_PER_PAGE, "mScrollViewCtrl": ref(pager_id)}], [
        title_ribbon(("Achievements", "成就", "成就")),
        obj("Pager", [0, 20], [600, 780], [
            {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
            {"type": "RectMask2D"},
            {"type": "ScrollRect", "content": ref(content_id), "horizontal": True,
             "vertical": False, "movementType": "Elastic", "inertia": False},
            {"type": "ScrollViewCtrl", "stageNum": pages, "lerpTime": 0.35,
             "toggleCtrl": ref(toggles_id)}], [
            obj("Content", None, [0, 0], [
                {"type": "HorizontalLayoutGroup", "childControlWidth": False,
                 "childControlHeight": False, "childForceExpandWidth": False},
                {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                id=content_id, anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5])],
            id=pager_id),
        row] + arrows + [
        round_button("Home", [0, -490], "icon_home", [call(screen_id, "KivaAchievementScene.OnClickHome")],
                     size=100),
    ], id=screen_id)
    write(assets, "Scenes/AchievementScene.json", scene([screen], """
The achievement screen: every achievement of the table grouped by the day of
its level, %d groups a page, pages that snap, the page kept between visits."""
                                                       % ACHIEVEMENT_GROUPS_PER_PAGE))
    return pages


def paged_achievement_screen(assets):
    ids = Ids()
    screen_id, view_id, content_id, dots_id, pre_id, next_id = ids(), ids(), ids(), ids(), ids(), ids()
    screen = stretch("Screen", [{
        "type": "AchievementScene", "m_PagePrefab": "Stages/AchievementPage",
        "m_ItemPrefab": "Stages/AchievementPagedItem", "m_PageView": ref(view_id),
        "m_PreBtn": ref(pre_id), "m_NextBtn": ref(next_id)}], [
        title_ribbon(("Achievements", "成就", "成就")),
        obj("Pages", [0, 20], [600, 780], [
            {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
            {"type": "RectMask2D"},
            {"type": "VLPageView", "content": ref(content_id), "horizontal": True,
             "vertical": False, "pageIndicator": ref(dots_id)}], [
            obj("Content", None, [0, 0], [
                {"type": "HorizontalLayoutGroup", "childControlWidth": False,
                 "childControlHeight": False, "childForceExpandWidth": False},
                {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                id=content_id, anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5])],
            id=view_id),
        obj("Dots", [0, -400], [300, 40], [{"type": "VLPageIndicator",
                                           "defaultState": "Sprites/UI/dot",
                                           "selectedState": "Sprites/UI/dot_on", "space": 14}],
            id=dots_id),
        round_button("PrevPage", [-220, -400], "icon_back", [call(view_id, "VLPageView.PrevPage")],
                     sprite="Sprites/UI/btn_round_teal", size=84, id=pre_id),
        round_button("NextPage", [220, -400], "icon_next", [call(view_id, "VLPageView.NextPage")],
                     sprite="Sprites/UI/btn_round_teal", size=84, id=next_id),
        round_button("Back", [0, -490], "icon_back", [call(screen_id, "AchievementScene.ClickBack")],
                     size=100),
    ], id=screen_id)
    write(assets, "Scenes/AchievementScenePaged.json", scene([screen], """
The simpler achievement screen: pages of twelve pictures over the table
Configs/PagedAchievementCfg."""))


def paged_table(assets, records):
    rows = [{"ID": r["ID"], "Path": "AchievementImg/" + r["Path"]}
            for r in sorted(records, key=lambda r: r["ID"])]
    path = os.path.join(assets, "Configs", "PagedAchievementCfg.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("// The paged achievement screen's table: the achievements' ids with the\n"
                "// resource paths of their pictures. Made by tools/make_front_screens.py\n"
                "// from AchievementCfg.\n[\n")
        f.write(",\n".join("    " + json.dumps(r) for r in rows))
        f.write("\n]\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    args = parser.parse_args()
    assets = os.path.abspath(args.assets)
    levels = len(read_table(assets, "LevelCfg"))
    achievements = read_table(assets, "AchievementCfg")
    welcome(assets)
    page_screen(assets, "StageScene", "StageScene", levels)
    page_screen(assets, "CardStageScene", "StageSceneCard", levels)
    calendar_screen(assets)
    achievement_templates(assets)
    achievement_layout_preview(assets)
    pages = achievement_screen(assets, achievements)
    paged_achievement_screen(assets)
    paged_table(assets, achievements)
    print("front screens written: %d levels, %d achievement pages" % (levels, pages))


if __name__ == "__main__":
    main()
