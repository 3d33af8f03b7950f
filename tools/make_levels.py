#!/usr/bin/env python3
"""Writes the level scenes (assets/Scenes/Level0..Level10.json), their
animation clips and templates, and the solution scripts
(tests/levels/*.input), from the level descriptions below.

    tools/make_levels.py

Each scene is ordinary scene JSON (assets/README.md, assets/FSM.md): a level
may as well be written by hand. The descriptions here keep the ten shipped
levels consistent: one camera, one LevelScene object, objects that are
tapped or take a dropped item each carrying their own Fsm and collider.
"""

import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")
TESTS = os.path.join(HERE, "..", "tests", "levels")

STAGE_GAP = 8.55  # TGConfig's stage interval
PPU = 100.0

# The names of the panels' buttons a solution presses.
OK_BUTTON = "OkBtn"


def sprite_size(path):
    """World size of a sprite from its SVG's width and height."""
    with open(os.path.join(ASSETS, path + ".svg")) as f:
        head = f.read(400)
    w = float(re.search(r'width="([0-9.]+)"', head).group(1))
    h = float(re.search(r'height="([0-9.]+)"', head).group(1))
    return w / PPU, h / PPU


# --- state machines --------------------------------------------------------

EVENT_PARAMS = ("Event", "PickUpEvent", "sendEvent", "finishEvent", "equal", "lessThan",
                "greaterThan", "isTrue", "isFalse")


def A(kind, **params):
    """One action."""
    return dict({"type": kind}, **params)


def St(name, actions=(), **transitions):
    """One state; transitions by event name (FINISHED for a finished state)."""
    s = {"name": name, "actions": list(actions)}
    if transitions:
        s["transitions"] = transitions
    return s


def Fsm(states, name="FSM", start=None, variables=None, restart=None, extra_events=(), glob=None):
    events = []

    def note(e):
        if e and e != "FINISHED" and e not in events:
            events.append(e)

    for s in states:
        for e in s.get("transitions", {}):
            note(e)
        for a in s["actions"]:
            for p in EVENT_PARAMS:
                if isinstance(a.get(p), str):
                    note(a[p])
    for e in (glob or {}):
        note(e)
    for e in extra_events:
        note(e)
    c = {"type": "Fsm", "fsmName": name}
    if start:
        c["startState"] = start
    if restart is not None:
        c["restartOnEnable"] = restart
    if events:
        c["events"] = events
    if variables:
        c["variables"] = variables
    c["states"] = states
    if glob:
        c["globalTransitions"] = glob
    return c


def ref(i):
    return {"ref": i}


def at(i, fsm_name=None):
    """An event target: the machines of an object."""
    t = {"object": ref(i)}
    if fsm_name:
        t["fsmName"] = fsm_name
    return t


# Action shorthands.
def click(ev="CLICK"):
    return A("TGClickEvent", EventTarget="self", Event=ev)


def pick(item, ev="TAKEN", execute=False):
    return A("TGPickUpItem", ItemID=item, IsExecute=execute, PickUpEvent=ev)


def drop(ev="USED", delete=True, target="owner"):
    return A("TGItemDrop", gameObject=target, isDeleteItem=delete, Event=ev)


def sprite(path, target="owner"):
    return A("SetSprite", gameObject=target, sprite=path)


def show(i, on=True):
    return A("ActivateGameObject", gameObject=ref(i) if isinstance(i, int) else i, activate=on)


def send(i, ev, delay=None):
    a = A("SendEvent", eventTarget=at(i), sendEvent=ev)
    if delay:
        a["delay"] = delay
    return a


def sound(name, loop=False, stop_on_exit=False, delay=0.0):
    return A("TGAudioIDPlay", audioID=name, isLoop=loop, delayTime=delay, stopOnExit=stop_on_exit)


def play(state, target="owner"):
    return A("TGAnimatorPlay", gameObject=target, stateName=state)


def wait(t):
    return A("Wait", time=t)


def call(i, component, method, arg=None):
    a = A("CallMethod", gameObject=ref(i), component=component, method=method)
    if arg is None:
        a["argType"] = "none"
    elif isinstance(arg, bool):
        a.update(argType="bool", boolArg=arg)
    elif isinstance(arg, int):
        a.update(argType="int", intArg=arg)
    elif isinstance(arg, float):
        a.update(argType="float", floatArg=arg)
    else:
        a.update(argType="string", stringArg=arg)
    return a


ACHIEVEMENT_PICTURES = {1: "ach_study", 2: "ach_safe", 3: "ach_coins", 4: "ach_bat", 5: "ach_fuse", 6: "ach_memo",
                        7: "ach_ticket", 8: "ach_valve", 9: "ach_runner", 10: "ach_lighthouse", 11: "ach_all"}


def win(achievement):
    """Grants the level's achievement(s) and wins; the win panel shows the first one's picture."""
    ids = achievement if isinstance(achievement, list) else [achievement]
    acts = [A("TGAchievement", AchievementID=a) for a in ids]
    picture = "AchievementImg/" + ACHIEVEMENT_PICTURES[ids[0]] if ids else ""
    return acts + [sound("win"), A("TGGameWin", sprite=picture)]


def lose(picture=""):
    """Loses; the lose panel shows the picture of what went wrong."""
    return [sound("lose"), A("TGGameLose", sprite=picture)]


# --- scenes ----------------------------------------------------------------

class Scene:
    def __init__(self, name, comment, stages=1, start=1, transition="TGStageTransitionDefault"):
        self.name = name
        self.comment = comment
        self.stages = stages
        self.objects = []
        self.clips = {}
        self.next_id = 100
        self.camera = 1
        self.level = 2
        cam = {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
               "components": [{"type": "Camera", "orthographicSize": 5.68, "farClipPlane": 1010,
                               "backgroundColor": "#3B2C4F"}],
               # Waypoints for the solution scripts' drags: a bag item lifts
               # once the finger has travelled far enough up.
               "children": [{"name": "LiftHigh", "position": [0, 3.2, 10]},
                            {"name": "LiftLow", "position": [0, -3.0, 10]}]}
        self.objects.append(cam)
        level = {"id": 2, "name": "Level",
                 "components": [{"type": "LevelScene", "m_TotalStage": stages, "m_CurStage": start}]}
        if transition:
            level["components"].append({"type": transition})
        self.objects.append(level)
        self.level_obj = level

    def id(self):
        self.next_id += 1
        return self.next_id

    def add(self, name, pos, sprite=None, order=0, stage=1, collider=None, fsm=None, active=True,
            scale=None, comps=(), children=(), tag=None, layer=None, oid=None, parent=None):
        """Adds an object; collider True sizes a box to the sprite."""
        oid = oid or self.id()
        x, y = pos[0], pos[1]
        if parent is None:
            x += STAGE_GAP * (stage - 1)
        o = {"id": oid, "name": name, "position": [round(x, 3), round(y, 3), 0]}
        if tag:
            o["tag"] = tag
        if layer is not None:
            o["layer"] = layer
        if not active:
            o["active"] = False
        if scale is not None:
            o["scale"] = scale
        cs = []
        if sprite:
            sr = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
            if order <= -100:
                sr = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayerName": "Background",
                      "sortingOrder": order + 100}
            cs.append(sr)
        if collider:
            if collider is True:
                w, h = sprite_size(sprite)
                cs.append({"type": "BoxCollider2D", "size": [round(w * 0.92, 3), round(h * 0.92, 3)]})
            else:
                cs.append(collider)
        cs.extend(comps)
        if fsm:
            cs.append(fsm)
        if cs:
            o["components"] = cs
        if children:
            o["children"] = list(children)
        if parent is None:
            self.objects.append(o)
        else:
            parent.setdefault("children", []).append(o)
        return oid

    def clip(self, name, length, curves, loop=False, events=None):
        c = {"length": length, "loop": loop, "curves": curves}
        if events:
            c["events"] = events
        self.clips[name] = c
        return f"Animations/{self.name}/{name}"

    def write(self):
        path = os.path.join(ASSETS, "Scenes", self.name + ".json")
        text = "// " + "\n// ".join(self.comment.strip().splitlines()) + "\n"
        text += "// Made by tools/make_levels.py; change the level there and run it again.\n"
        text += json.dumps({"objects": self.objects}, ensure_ascii=False, indent=1) + "\n"
        with open(path, "w") as f:
            f.write(text)
        for name, clip in self.clips.items():
            cpath = os.path.join(ASSETS, "Animations", self.name, name + ".json")
            os.makedirs(os.path.dirname(cpath), exist_ok=True)
            with open(cpath, "w") as f:
                f.write(json.dumps(clip, indent=1) + "\n")


def background(sc, sprite_path, stage=1):
    sc.add("Background" + (str(stage) if sc.stages > 1 else ""), (0, 0), sprite_path, order=-100, stage=stage)


def door(sc, name, pos, prefix, locked_state, achievement, stage=1, scale=None):
    """A door: locked until its first state's actions end it, then a tap wins."""
    return sc.add(name, pos, prefix + "door_closed", order=1, stage=stage, collider=True, scale=scale,
                  fsm=Fsm([locked_state,
                           St("Open", [sprite(prefix + "door_open"), sound("door"), click()], CLICK="Win"),
                           St("Win", win(achievement))]))


def pickup(sc, name, pos, item_icon, item, order=5, active=False, stage=1, scale=None):
    return sc.add(name, pos, "Sprites/Items/" + item_icon, order=order, stage=stage, collider=True,
                  active=active, scale=scale,
                  fsm=Fsm([St("Lying", [pick(item)], TAKEN="Taken"),
                           St("Taken", [sound("pickup"), show("owner", False)])]))


def animator(*clips, enabled=False):
    return {"type": "Animator", "clips": list(clips), "enabled": enabled}


# --- solutions ---------------------------------------------------------------

class Solution:
    def __init__(self, comment, mode="mouse"):
        self.lines = ["# " + l for l in comment.strip().splitlines()]
        self.lines.append(f"mode {mode}")
        self.lines.append("wait 1.0")
        # The guide panel comes up on the first level a player enters: its
        # close button is here on the 640 x 1136 screen. Every level keeps
        # this point free, so the tap does nothing when the guide is not shown.
        self.lines += ["press 590 940", "wait 0.1", "release 590 940", "wait 0.6"]

    @staticmethod
    def q(name):
        return f'"{name}"' if " " in name else "@" + name

    def tap(self, name, after=0.5):
        self.lines += [f"press {self.q(name)}", "wait 0.1", f"release {self.q(name)}", f"wait {after}"]
        return self

    def take(self, name):
        """Taps an item lying in the scene and confirms the item panel."""
        self.tap(name, 0.8)
        return self.ok()

    def ok(self):
        return self.tap(OK_BUTTON, 0.6)

    def drag(self, item, target, lift="LiftHigh"):
        """Drags one unit of a bag item onto a scene object: up out of the
        strip first, past a waypoint, then onto the target."""
        cell = f"BagItem {item}"
        self.lines += [f"press {self.q(cell)}", "wait 0.2", f"move {self.q(target)}", "wait 0.2",
                       f"move {self.q(lift)}", "wait 0.2", f"move {self.q(target)}", "wait 0.3",
                       f"release {self.q(target)}", "wait 0.8"]
        return self

    def sprite_drag(self, source, target):
        self.lines += [f"press {self.q(source)}", "wait 0.2", f"move {self.q(target)}", "wait 0.2",
                       f"move {self.q(target)}", "wait 0.3", f"release {self.q(target)}", "wait 0.8"]
        return self

    def wait(self, t):
        self.lines.append(f"wait {t}")
        return self

    def comment(self, text):
        self.lines.append("# " + text)
        return self

    def write(self, name):
        os.makedirs(TESTS, exist_ok=True)
        with open(os.path.join(TESTS, name + ".input"), "w") as f:
            f.write("\n".join(self.lines + ["wait 2.0"]) + "\n")


# --- the levels --------------------------------------------------------------

def level0():
    sc = Scene("Level0", "The tutorial, entered on the first start: tap the box, take the key,\n"
                         "drag it from the bag onto the door, and see where the tip button is.")
    p = "Sprites/Levels/L0/"
    background(sc, p + "bg")
    hint = sc.id()
    labels_ids = [sc.id() for _ in range(4)]
    hand = sc.id()
    key = sc.id()
    dr = sc.id()
    sc.add("Box", (-1.1, -2.3), p + "box_closed", order=1, collider=True,
           fsm=Fsm([St("Closed", [click()], CLICK="Open"),
                    St("Open", [sprite(p + "box_open"), sound("drawer"), show(key),
                                send(hint, "STEP2")])]))
    sc.add("Key", (-1.1, -1.5), "Sprites/Items/item_key", order=3, collider=True, active=False, oid=key,
           fsm=Fsm([St("Lying", [pick(1)], TAKEN="Taken"),
                    St("Taken", [sound("pickup"), send(hint, "STEP3"), show("owner", False)])]))
    sc.add("Door", (1.5, -0.32), p + "door_closed", order=1, collider=True, oid=dr,
           fsm=Fsm([St("Locked", [drop()], USED="Open"),
                    St("Open", [sprite(p + "door_open"), sound("door"), send(hint, "STEP4"), click()], CLICK="Win"),
                    St("Win", [sound("win"), A("TGGameWin", sprite="Sprites/Levels/L0/door_open")])]))
    sc.add("Hand", (2.3, 3.6), "Sprites/Levels/Common/hand", order=20, active=False, oid=hand, scale=0.8)
    # The hints: a line of text per step, in the device's language.
    texts = {
        "STEP1": ("Tap the box.", "点击箱子。"),
        "STEP2": ("Tap the key to take it.", "点击钥匙，把它拿起来。"),
        "STEP3": ("Drag the key from the bag onto the door. Stuck? The bulb up there gives a tip.",
                  "把钥匙从背包拖到门上。卡住了？上面的灯泡会给你提示。"),
        "STEP4": ("Tap the open door.", "点击打开的门。"),
    }
    labels = []
    for k, (step, (en, zh)) in enumerate(texts.items()):
        labels.append({"id": labels_ids[k], "name": "Hint" + step[-1], "active": k == 0,
                       "anchoredPosition": [0, 250], "sizeDelta": [560, 120],
                       "components": [{"type": "Text", "text": en, "fontSize": 30, "alignment": "MiddleCenter",
                                       "color": "#3B2C4F", "raycastTarget": False},
                                      {"type": "TGLangLabel", "texts": {"en": en, "zh-cn": zh}}]})
    states = []
    for k in range(4):
        acts = [show(labels_ids[j], j == k) for j in range(4)]
        if k == 2:
            acts.append(show(hand, True))
        if k == 3:
            acts.append(show(hand, False))
        states.append(St(f"Step{k + 1}", acts, **({f"STEP{k + 2}": f"Step{k + 2}"} if k < 3 else {})))
    sc.objects.append({"id": hint, "name": "Hints",
                       "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": ref(1),
                                       "sortingLayerName": "Foreground"},
                                      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                                       "referenceResolution": [640, 1136], "matchWidthOrHeight": 1},
                                      Fsm(states, name="Hints")],
                       "children": labels})
    sc.write()
    s = Solution("The tutorial: the box, the key, the door.")
    s.tap("Box").take("Key").drag(1, "Door").tap("Door")
    s.write("L0.win")


def level1():
    sc = Scene("Level1", "The study: the rug hides a small key, the drawer a key card, and\n"
                         "the card opens the door.")
    p = "Sprites/Levels/L1/"
    background(sc, p + "bg")
    sc.add("Poster", (-1.5, 2.4), p + "poster_en", order=1,
           comps=[{"type": "PWlocalize", "ch": p + "poster_ch", "en": p + "poster_en", "ko": p + "poster_ko",
                   "hk": p + "poster_hk", "jp": p + "poster_jp"}])
    sc.add("Plant", (-2.6, -0.82), p + "plant", order=2)
    sc.add("Desk", (-1.0, -0.82), p + "desk", order=0)
    key = sc.id()
    card = sc.id()
    door_id = sc.id()
    sc.add("Drawer", (-0.35, -0.72), p + "drawer_closed", order=1, collider=True,
           fsm=Fsm([St("Locked", [A("TGInitState"), drop()], USED="Open"),
                    St("Open", [sprite(p + "drawer_open"), sound("drawer"), show(card)])]))
    sc.add("CardReader", (2.75, 0.0), p + "card_reader_red", order=1, collider=True,
           fsm=Fsm([St("Waiting", [drop()], USED="Granted"),
                    St("Granted", [sprite(p + "card_reader_green"), sound("beep_ok"), send(door_id, "UNLOCK")])]))
    sc.add("Door", (1.5, -0.32), p + "door_closed", order=1, collider=True, oid=door_id,
           fsm=Fsm([St("Locked", [], UNLOCK="Open"),
                    St("Open", [sprite(p + "door_open"), sound("door"), click()], CLICK="Win"),
                    St("Win", win(1))]))
    roll = sc.clip("rug_roll", 0.5, [
        {"property": "sprite", "step": True, "keys": [[0, p + "rug"], [0.25, p + "rug_rolled"]]},
        {"property": "localPosition.x", "keys": [[0, -0.2], [0.5, -1.3]]}])
    pickup(sc, "SmallKey", (0.2, -3.05), "item_key_small", 2, order=1)
    sc.objects[-1]["id"] = key
    sc.add("Rug", (-0.2, -3.1), p + "rug", order=2, collider=True, comps=[animator(roll)],
           fsm=Fsm([St("Flat", [click()], CLICK="Rolled"),
                    St("Rolled", [play("rug_roll"), sound("drawer"), show(key)])]))
    pickup(sc, "KeyCard", (-0.35, -0.5), "item_card", 3, order=4, scale=0.7)
    sc.objects[-1]["id"] = card
    sc.write()
    for mode, name in (("mouse", "L1.win"), ("touch", "L1.touch.win")):
        s = Solution(f"The study ({mode}): rug, small key, drawer, key card, card reader, door.", mode)
        s.tap("Rug", 1.0).take("SmallKey").drag(2, "Drawer").take("KeyCard").drag(3, "CardReader", "LiftLow")
        s.tap("Door")
        s.write(name)


def code_pad(sc, name, pos, p, script, slots, key_actions, extra_keys=(), active=False, extra=None, scale=1.0,
             close_to=None):
    """A pad of ten digit keys (and extra keys), its display slots and its
    script; key_actions(d) gives the actions a key press runs. With
    close_to, a close button sends that object "CLOSE"."""
    pad = {"id": sc.id(), "name": name, "position": [pos[0], pos[1], 0], "active": active, "scale": scale,
           "components": [{"type": "SpriteRenderer", "sprite": p + "pad", "sortingOrder": 10}], "children": []}
    slot_ids = []
    for k in range(slots):
        sid = sc.id()
        slot_ids.append(sid)
        x = -1.5 + (3.0 / (slots - 1)) * k if slots > 1 else 0
        pad["children"].append({"id": sid, "name": f"{name}Slot{k}", "position": [round(x, 3), 2.2, 0], "scale": 0.7,
                                "components": [{"type": "SpriteRenderer", "sortingOrder": 12}]})
    layout = [1, 2, 3, 4, 5, 6, 7, 8, 9] + list(extra_keys[:1]) + [0] + list(extra_keys[1:])
    for k, d in enumerate(layout):
        if d is None:
            continue
        col, row = k % 3, k // 3
        kid = sc.id()
        label, acts, text = (str(d), key_actions(d), str(d)) if isinstance(d, int) else d
        pad["children"].append({
            "id": kid, "name": f"Key{label}", "position": [-1.2 + col * 1.2, 0.9 - row * 1.0, 0],
            "components": [{"type": "SpriteRenderer", "sprite": p + "pad_key", "sortingOrder": 11},
                           {"type": "BoxCollider2D", "size": [0.9, 0.8]},
                           Fsm([St("Up", [click()], CLICK="Down"),
                                St("Down", acts, FINISHED="Up")])],
            "children": [{"name": f"Key{label}Label", "position": [0, 0.02, 0],
                          "components": [{"type": "TextRenderer", "text": text,
                                          "fontSize": 34, "color": "#3B2C4F", "sortingOrder": 13}]}]})
    if script:
        script = dict(script)
        script["weis"] = [ref(s) for s in slot_ids]
        script["nums"] = [f"Sprites/Digits/d{d}" for d in range(10)]
        pad["components"].append(script)
    if extra:
        pad["components"].append(extra)
    if close_to:
        pad["children"].append({
            "name": f"{name}Close", "position": [1.9, 2.95, 0], "scale": 0.6,
            "components": [{"type": "SpriteRenderer", "sprite": "Sprites/UI/icon_close", "sortingOrder": 13},
                           {"type": "BoxCollider2D", "size": [0.96, 0.96]},
                           Fsm([St("Up", [click()], CLICK="Down"),
                                St("Down", [sound("click"), send(close_to, "CLOSE")], FINISHED="Up")])]})
    sc.objects.append(pad)
    return pad["id"]


def level2():
    sc = Scene("Level2", "The clock safe: the painting hides the code (three, one and five dots);\n"
                         "the safe holds the key. A wrong code sets off the alarm: the level is lost.")
    p = "Sprites/Levels/L2/"
    background(sc, p + "bg")
    sc.add("Clock", (1.9, 2.8), p + "clock", order=1)
    sc.add("Clue", (-1.4, 2.3), p + "clue", order=1)
    swing = sc.clip("painting_swing", 0.6, [
        {"property": "localPosition.x", "keys": [[0, -1.4], [0.6, -2.0]]},
        {"property": "localPosition.y", "keys": [[0, 2.3], [0.6, -3.0]]},
        {"property": "rotation", "keys": [[0, 0], [0.6, 80]]}])
    sc.add("Painting", (-1.4, 2.3), p + "painting", order=2, collider=True, comps=[animator(swing)],
           fsm=Fsm([St("Hanging", [click()], CLICK="Swung"),
                    St("Swung", [play("painting_swing"), A("TGAudioPlay", audioClip="Audio/drop", isLoop=False,
                                                          delayTime=0.4, stopOnExit=False)])]))
    safe = sc.id()
    key = sc.id()
    pad_ref = [sc.next_id + 1]
    pad = code_pad(sc, "Pad", (0, 0.3), p, {"type": "PWMMPLV27", "password": "315", "fSM": ref(safe)}, 3,
                   lambda d: [call(pad_ref[0], "PWMMPLV27", f"ADD{d}"),
                              A("TGAudioPlay", audioClip="Audio/beep", isLoop=False, delayTime=0, stopOnExit=False)],
                   extra_keys=[("C", [call(pad_ref[0], "PWMMPLV27", "clear"), sound("click")], "C"),
                               ("OK", [call(pad_ref[0], "PWMMPLV27", "checkck")], "OK")], close_to=safe)
    assert pad == pad_ref[0]
    sc.add("Safe", (1.3, -1.0), p + "safe_closed", order=1, collider=True, oid=safe,
           fsm=Fsm([St("Closed", [show(pad, False), click()], CLICK="Asking"),
                    St("Asking", [show(pad)], win="Opened", lose="Alarm", CLOSE="Closed"),
                    St("Opened", [show(pad, False), sprite(p + "safe_open"), sound("beep_ok"), show(key)]),
                    St("Alarm", [sound("wrong")] + lose(p + "safe_closed"))]))
    pickup(sc, "BrassKey", (1.3, -1.0), "item_key_brass", 4, order=3)
    sc.objects[-1]["id"] = key
    door(sc, "Door", (-1.7, -0.32), p, St("Locked", [drop()], USED="Open"), 2)
    sc.write()
    s = Solution("The clock safe: painting, safe, code 3-1-5, key, door.")
    s.tap("Painting", 1.0).tap("Safe").tap("Key3").tap("Key1").tap("Key5").tap("KeyOK", 1.0)
    s.take("BrassKey").drag(4, "Door").tap("Door")
    s.write("L2.win")
    s = Solution("The clock safe lost: a wrong code sets off the alarm.")
    s.tap("Painting", 1.0).tap("Safe").tap("Key1").tap("Key2").tap("Key3").tap("KeyOK", 1.0)
    s.write("L2.lose")


def level3():
    sc = Scene("Level3", "The garden shed: three coins from the flower pot, the pond and the\n"
                         "wheelbarrow buy the key from the gumball machine. The stick and the\n"
                         "hook make the fishing rod that gets the coin out of the pond.")
    p = "Sprites/Levels/L3/"
    background(sc, p + "bg")
    sc.add("Shed", (1.4, 0.9), p + "shed", order=0)
    door(sc, "ShedDoor", (1.4, 0.3), p + "shed_", St("Locked", [drop()], USED="Open"), 3, scale=0.9)
    coin1, hook, key, shards, coin2 = sc.id(), sc.id(), sc.id(), sc.id(), sc.id()
    sc.add("Shards", (-2.4, -1.8), p + "shards", order=1, active=False, oid=shards)
    pickup(sc, "PotCoin", (-2.4, -1.4), "item_coin", 5, order=3, scale=0.7)
    sc.objects[-1]["id"] = coin1
    sc.add("FlowerPot", (-2.4, -1.3), p + "pot", order=2, collider=True,
           fsm=Fsm([St("Whole", [click()], CLICK="Broken"),
                    St("Broken", [sound("hit"), show(shards), show(coin1),
                                  A("TGDestroySelf", gameObject="owner", delay=0.05)])]))
    sc.add("BirdHouse", (-2.2, 2.3), p + "birdhouse", order=1, collider=True,
           fsm=Fsm([St("Closed", [click()], CLICK="Shaken"),
                    St("Shaken", [sound("drawer"), show(hook)])]))
    pickup(sc, "Hook", (-1.4, 1.4), "item_hook", 7, order=3, scale=0.8)
    sc.objects[-1]["id"] = hook
    pickup(sc, "Stick", (-0.3, -3.5), "item_stick", 6, order=3, active=True)
    # The coin from the pond flies along a curve towards the bag and drops in.
    top, end = sc.id(), sc.id()
    sc.add("CurveTop", (0.6, 1.5), oid=top)
    sc.add("CurveEnd", (-1.0, -3.6), oid=end)
    sc.add("PondCoin", (1.6, -3.0), "Sprites/Items/item_coin", order=6, active=False, oid=coin2, scale=0.7,
           comps=[{"type": "MoveToTargetByCurve", "speed": 6.0, "controlTrans": ref(top), "mTargetTrans": ref(end),
                   "mTargetScale": 0.3, "mContrlPoints": 20, "mIsRotate": False, "mOffsetRange": 0,
                   "isEndReset": False}],
           fsm=Fsm([St("Flying", []), St("S_End", [pick(5, execute=True), sound("pickup"), show("owner", False)])]))
    sc.add("Pond", (1.6, -3.0), p + "pond", order=1, collider=True,
           fsm=Fsm([St("Still", [drop(delete=True)], USED="Fished"),
                    St("Fished", [sound("drop"), show(coin2)])]))
    sc.add("Wheelbarrow", (-1.9, -2.9), p + "wheelbarrow", order=2, collider=True, scale=0.8,
           fsm=Fsm([St("Full", [pick(5)], TAKEN="Empty"), St("Empty", [sound("pickup")])]))
    sc.add("GumballMachine", (-0.2, -0.9), p + "gumball", order=2, collider=True, scale=0.8,
           fsm=Fsm([St("Waiting", [drop()], USED="Count"),
                    St("Count", [A("TGAudioPlay", audioClip="Audio/drop", isLoop=False, delayTime=0, stopOnExit=False),
                                 A("IntAdd", intVariable={"var": "Coins"}, add=1),
                                 A("IntCompare", integer1={"var": "Coins"}, integer2=3, equal="FULL",
                                   lessThan="MORE", greaterThan="FULL")],
                       MORE="Waiting", FULL="Give"),
                    St("Give", [sound("combine"), show(key)])],
                   variables={"int": {"Coins": 0}}))
    pickup(sc, "GreenKey", (-0.2, -2.2), "item_key_green", 9, order=4, scale=0.8)
    sc.objects[-1]["id"] = key
    sc.write()
    s = Solution("The garden shed: pot coin, hook, stick (the rod), pond coin, wheelbarrow coin,\n"
                 "three coins into the machine, key, door.")
    s.tap("FlowerPot", 0.8).take("PotCoin").tap("BirdHouse").take("Hook").take("Stick").ok()
    s.drag(8, "Pond").wait(3.0).ok().tap("Wheelbarrow", 0.8).ok()
    s.drag(5, "GumballMachine").drag(5, "GumballMachine").drag(5, "GumballMachine")
    s.take("GreenKey").drag(9, "ShedDoor").tap("ShedDoor")
    s.write("L3.win")


def level4():
    sc = Scene("Level4", "The bat corridor: six lamps to light. Each tap of the switch lights\n"
                         "one; the bat wakes at the third in a row unless the music box lulls it.")
    p = "Sprites/Levels/L4/"
    background(sc, p + "bg")
    lamps = []
    for k in range(6):
        lid = sc.add(f"Lamp{k + 1}", (-2.5 + k * 1.0, 3.3), p + "lamp_off", order=1,
                     fsm=Fsm([St("S 0", []), St("S 1", [sprite(p + "lamp_on"), sound("click_soft")])], name="Marker"))
        lamps.append(lid)
    flap = sc.clip("bat_flap", 0.4, [{"property": "localScale.y", "keys": [[0, 1], [0.2, 0.7], [0.4, 1]]}], loop=True)
    swoop = sc.clip("bat_swoop", 1.0, [{"property": "localPosition.y", "keys": [[0, 1.6], [1.0, -0.2]]}])
    attack = sc.clip("bat_attack", 0.6, [{"property": "localScale", "keys": [[0, [1, 1, 1]], [0.6, [3, 3, 1]]]},
                                         {"property": "localPosition.y", "keys": [[0, 0.6], [0.6, -0.5]]}])
    bat = sc.add("Bat", (0, 1.6), p + "bat", order=4, comps=[animator(flap, swoop, attack)],
                 fsm=Fsm([St("Sleep", [A("TGAnimatorStopStart", gameObject="owner", stateName="bat_flap")]),
                          St("S 1", [play("bat_flap")]),
                          St("S 2", [A("TGAnimatorStop", gameObject="owner", stateName="bat_swoop", normalizedTime=0.5)]),
                          St("Attack", [play("bat_attack"), sound("hit")])],
                         glob={"CALM": "Sleep", "ATTACK": "Attack"}))
    door_id = sc.id()
    arrow = sc.id()
    counter = sc.id()
    sc.add("Arrow", (0, 0.1), p + "arrow", order=2, active=False, oid=arrow)
    sc.add("Counter", (0, 0), oid=counter,
           comps=[{"type": "QDLv45CkNumber", "FsmComponent": [ref(l) for l in lamps], "monMoveFsm": ref(bat)}],
           fsm=Fsm([St("Play", []),
                    St("ToLose", [A("TGTouchBan", IsGlobal=False, Ban=True), send(bat, "ATTACK"), wait(0.8)],
                       FINISHED="Lost"),
                    St("Lost", lose(p + "bat")),
                    St("ToDisplay", [show(arrow), send(bat, "CALM"), send(door_id, "UNLOCK")])], name="Counter"))
    sc.add("Switch", (-2.6, 0.7), p + "switch", order=1, collider=True,
           fsm=Fsm([St("Up", [click()], CLICK="Down"),
                    St("Down", [sound("click"), call(counter, "QDLv45CkNumber", "AddInt", 1),
                                call(counter, "QDLv45CkNumber", "MomMove")], FINISHED="Up")]))
    crank = sc.id()
    sc.add("MusicBox", (1.6, -2.6), p + "music_box", order=2, collider=True,
           fsm=Fsm([St("Silent", [drop()], USED="Wound"),
                    St("Wound", [sprite(p + "music_box_wound"), sound("click")], FINISHED="Ready"),
                    St("Ready", [click()], CLICK="Playing"),
                    St("Playing", [sound("chime"), call(counter, "QDLv45CkNumber", "SetNowValue"),
                                   send(bat, "CALM")], FINISHED="Ready")]))
    sc.add("Vase", (-2.2, -1.1), p + "vase", order=2, collider=True,
           fsm=Fsm([St("Standing", [click()], CLICK="Fallen"),
                    St("Fallen", [sprite(p + "vase_down"), sound("hit"), show(crank)])]))
    pickup(sc, "Crank", (-1.3, -2.8), "item_crank", 10, order=4)
    sc.objects[-1]["id"] = crank
    sc.add("Door", (1.7, -0.32), p + "door_closed", order=1, collider=True, oid=door_id,
           fsm=Fsm([St("Locked", [], UNLOCK="Open"),
                    St("Open", [sprite(p + "door_open"), sound("door"), click()], CLICK="Win"),
                    St("Win", win(4))]))
    sc.write()
    s = Solution("The bat corridor: vase, crank, music box; two lamps, lull, twice more; door.")
    s.tap("Vase", 0.8).take("Crank").drag(10, "MusicBox")
    for _ in range(3):
        s.tap("Switch").tap("Switch").tap("MusicBox", 1.0)
    s.tap("Door")
    s.write("L4.win")
    s = Solution("The bat corridor lost: three lamps in a row wake the bat.")
    s.tap("Switch").tap("Switch").tap("Switch", 2.0)
    s.write("L4.lose")


def level5():
    sc = Scene("Level5", "Two rooms: the screwdriver is in the living room, the fuse behind the\n"
                         "kitchen vent, the fuse box beside the way out. The HUD's left button hides\n"
                         "the stage buttons until the power is back.", stages=2)
    sc.level_obj["components"].append({"type": "Level23"})
    p = "Sprites/Levels/L5/"
    background(sc, p + "bg1", 1)
    background(sc, p + "bg2", 2)
    sc.add("Sofa", (0.05, -1.5), p + "sofa", order=1, scale=0.7)
    aside = sc.clip("cushion_aside", 0.4, [{"property": "localPosition.x", "keys": [[0, -0.4], [0.4, -1.3]]},
                                           {"property": "rotation", "keys": [[0, 0], [0.4, 25]]}])
    sc.add("Cushion", (-0.4, -1.15), p + "cushion", order=3, collider=True, comps=[animator(aside)],
           fsm=Fsm([St("OnSofa", [pick(11)], TAKEN="Aside"), St("Aside", [play("cushion_aside"), sound("pickup")])]))
    door_id = sc.id()
    sc.add("KitchenDoorway", (-2.3, -0.32), p + "doorway", order=1, collider=True,
           fsm=Fsm([St("Idle", [click()], CLICK="Go"), St("Go", [A("TGSetStage", Stage=2), sound("click_soft")],
                                                           FINISHED="Idle")]))
    sc.add("FuseBox", (0.3, 1.9), p + "fusebox_empty", order=1, collider=True,
           fsm=Fsm([St("Empty", [drop()], USED="Powered"),
                    St("Powered", [sprite(p + "fusebox_full"), sound("beep_ok"),
                                   A("TGCameraVisbleStageBox", Visble=True), send(door_id, "UNLOCK")])]))
    sc.add("Door", (1.75, -0.56), p + "door_closed", order=1, collider=True, oid=door_id, scale=0.85,
           fsm=Fsm([St("Locked", [], UNLOCK="Open"),
                    St("Open", [sprite(p + "door_open"), sound("door"), click()], CLICK="Win"),
                    St("Win", win(5))]))
    # The kitchen.
    sc.add("Fridge", (-1.9, -0.1), p + "fridge", order=1, stage=2)
    sc.add("LivingDoorway", (2.2, -0.32), p + "doorway_back", order=1, collider=True, stage=2,
           fsm=Fsm([St("Idle", [click()], CLICK="Go"), St("Go", [A("TGSetStage", Stage=1), sound("click_soft")],
                                                           FINISHED="Idle")]))
    fuse = sc.id()
    fall = sc.clip("vent_fall", 0.8, [{"property": "sprite", "step": True,
                                       "keys": [[0, p + "vent_closed"], [0.5, p + "vent_open"]]},
                                      {"property": "rotation", "keys": [[0, 0], [0.2, 6], [0.4, -6], [0.5, 0]]}])
    sc.add("Vent", (-0.4, 2.4), p + "vent_closed", order=1, collider=True, stage=2, comps=[animator(fall)],
           fsm=Fsm([St("Screwed", [drop(delete=False)], USED="Falling"),
                    St("Falling", [A("TGCameraVisbleStageBox", Visble=False), play("vent_fall"), sound("drawer"),
                                   A("TGDeleteBagItem", itemID=11, deleteAll=True), wait(1.0)], FINISHED="Open"),
                    St("Open", [A("TGCameraVisbleStageBox", Visble=True), show(fuse)])]))
    pickup(sc, "Fuse", (-0.4, 2.4), "item_fuse", 12, order=4, stage=2)
    sc.objects[-1]["id"] = fuse
    sc.write()
    for mode, name in (("mouse", "L5.win"), ("touch", "L5.touch.win")):
        s = Solution(f"Two rooms ({mode}): cushion, kitchen, vent, fuse, back, fuse box, door.", mode)
        s.tap("Cushion", 0.8).ok().tap("KitchenDoorway", 1.0).drag(11, "Vent", "LiftLow").wait(1.5)
        s.take("Fuse").tap("LivingDoorway", 1.0).drag(12, "FuseBox", "LiftLow").tap("Door")
        s.write(name)


def level6():
    sc = Scene("Level6", "The office: the desk lamp shows the memo with the computer's code\n"
                         "(dice 2, 7, 4, 1); the right code opens the drawer with the key.")
    p = "Sprites/Levels/L6/"
    background(sc, p + "bg")
    sc.add("Desk", (-0.8, -0.9), p + "desk", order=0)
    memo, light, computer, drawer, key, door_id = sc.id(), sc.id(), sc.id(), sc.id(), sc.id(), sc.id()
    sc.add("Light", (-1.8, 0.0), p + "light", order=3, active=False, oid=light)
    sc.add("Lamp", (-2.4, 1.1), p + "lamp_off", order=2, collider=True,
           fsm=Fsm([St("Off", [click()], CLICK="On"),
                    St("On", [sprite(p + "lamp_on"), sound("click"), show(light), show(memo),
                              A("TGVector2Distance", oneVariable=[-2.4, 1.1, 0], towVariable=[-1.8, 0.0, 0],
                                storeDistance={"var": "Reach"})])],
                   variables={"float": {"Reach": 0}}))
    # The memo is a picture in the level's own canvas, drawn for the device's language.
    sc.objects.append({"id": sc.id(), "name": "MemoCanvas",
                       "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": ref(1),
                                       "sortingLayerName": "Foreground"},
                                      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                                       "referenceResolution": [640, 1136], "matchWidthOrHeight": 1}],
                       "children": [{"id": memo, "name": "Memo", "active": False,
                                     "anchoredPosition": [-140, 300], "sizeDelta": [300, 225],
                                     "components": [{"type": "Image", "sprite": p + "memo_en", "raycastTarget": False},
                                                    {"type": "PWimageLocalize", "ch": p + "memo_ch", "en": p + "memo_en",
                                                     "ko": p + "memo_ko", "hk": p + "memo_hk", "jp": p + "memo_jp"}]}]})
    code = [2, 7, 4, 1]
    pad_id = [sc.next_id + 1]
    states = []
    for k in range(len(code)):
        tr = {f"D{d}": ("Wrong" if d != code[k] else (f"S{k + 1}" if k + 1 < len(code) else "Right")) for d in range(10)}
        states.append(St(f"S{k}", [], **tr))
    states.append(St("Wrong", [sound("wrong"), call(pad_id[0], "PWMMPController", "clear")], FINISHED="S0"))
    states.append(St("Right", [sound("beep_ok"), wait(0.4)], FINISHED="Done"))
    states.append(St("Done", [send(computer, "UNLOCKED")]))
    pad = code_pad(sc, "Pad", (0.4, -0.7), p, {"type": "PWMMPController"}, 5,
                   lambda d: [call(pad_id[0], "PWMMPController", f"ADD{d}"), send(pad_id[0], f"D{d}"),
                              A("TGAudioPlay", audioClip="Audio/beep", isLoop=False, delayTime=0, stopOnExit=False)],
                   extra_keys=[None], extra=Fsm(states, name="Code"), scale=0.8, close_to=computer)
    assert pad == pad_id[0]
    sc.add("Computer", (0.2, 1.2), p + "computer_off", order=1, collider=True, oid=computer,
           fsm=Fsm([St("Off", [click()], CLICK="On"),
                    St("On", [sprite(p + "computer_on"),
                              A("TGAudioPlay", audioClip="Audio/hum", isLoop=True, delayTime=0, stopOnExit=False),
                              show(pad), call(pad, "PWMMPController", "clear")], UNLOCKED="Done", CLOSE="Standby"),
                    # The pad put away: the screen stays on; a tap brings the pad back, cleared.
                    St("Standby", [show(pad, False), click()], CLICK="On"),
                    St("Done", [A("TGAudioStop", audioClip="Audio/hum"), sprite(p + "computer_off"), show(pad, False),
                                send(drawer, "OPEN")])]))
    sc.add("Drawer", (0.45, -1.41), p + "drawer_shut", order=1, oid=drawer,
           fsm=Fsm([St("Shut", [], OPEN="Open"),
                    St("Open", [sprite(p + "drawer_open"), sound("drawer"), show(key)])]))
    pickup(sc, "SilverKey", (0.45, -1.3), "item_key_silver", 13, order=4, scale=0.8)
    sc.objects[-1]["id"] = key
    door(sc, "Door", (2.3, -0.32), p, St("Locked", [drop()], USED="Open"), 6)
    sc.write()
    s = Solution("The office: lamp, computer, code 2-7-4-1, key, door.")
    s.tap("Lamp").tap("Computer").tap("Key2").tap("Key7").tap("Key4").tap("Key1", 1.5)
    s.take("SilverKey").drag(13, "Door").tap("Door")
    s.write("L6.win")


def level7():
    sc = Scene("Level7", "The night train: the suitcase holds the ticket; the conductor sleeps\n"
                         "through quiet music and wakes to loud music; he opens the door for a ticket.")
    p = "Sprites/Levels/L7/"
    background(sc, p + "bg")
    land_w = sprite_size(p + "landscape")[0]
    for k in range(2):
        sc.add(f"Landscape{k + 1}", (k * land_w, 2.88), p + "landscape", order=-99,
               comps=[{"type": "PWtrainWindow", "speed": 0.02, "num": 2}])
    sc.add("Frame", (0, 1.88), p + "frame", order=-98)
    sc.add("Rack", (0, 0.75), p + "rack", order=1)
    ticket, ticket_pic, conductor, radio, door_id = sc.id(), sc.id(), sc.id(), sc.id(), sc.id()
    opening = sc.clip("suitcase_open", 0.5, [
        {"property": "sprite", "step": True, "keys": [[0, p + "suitcase_closed"], [0.2, p + "suitcase_open"]]},
        {"property": "localPosition.y", "keys": [[0, 1.4], [0.1, 1.55], [0.2, 1.4]]}],
        events=[{"time": 0.45, "function": "SendEvent", "string": "OPENED"}])
    case = sc.id()
    sc.add("Suitcase", (-1.4, 1.4), p + "suitcase_closed", order=3, collider=True, oid=case,
           comps=[animator(opening), {"type": "TGFsmBroadcastEvent", "m_TargetFsm": ref(case)}],
           fsm=Fsm([St("Closed", [click()], CLICK="Opening"),
                    St("Opening", [play("suitcase_open"), sound("drawer"),
                                   A("TGAnimatorEventToState", FsmComponent=ref(ticket), StateName="Shown",
                                     listenerEvent="OPENED", eatEvents=True)]),
                    ], extra_events=["OPENED"]))
    sc.add("Ticket", (-0.6, 0.3), None, collider={"type": "BoxCollider2D", "size": [0.9, 0.7]}, oid=ticket,
           children=[{"id": ticket_pic, "name": "TicketPicture", "active": False, "scale": 0.9,
                      "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Items/item_ticket",
                                      "sortingOrder": 5}]}],
           fsm=Fsm([St("Hidden", [A("TGInitState")]),
                    St("Shown", [show(ticket_pic), pick(14)], TAKEN="Taken"),
                    St("Taken", [sound("pickup"), show("owner", False)])]))
    sc.add("Radio", (-1.8, -1.3), p + "radio", order=2, collider=True, oid=radio,
           comps=[{"type": "PWchangeBGM"}],
           fsm=Fsm([St("Off", [click()], CLICK="Soft"),
                    St("Soft", [call(radio, "PWchangeBGM", "changeMusic", "bgm1"), click()], CLICK="Loud"),
                    St("Loud", [call(radio, "PWchangeBGM", "changeMusic", "bgm2"),
                                A("TGFsmChangeState", FsmComponent=ref(conductor), StateName="Awake")])]))
    aside = sc.clip("conductor_aside", 0.8, [{"property": "localPosition.x", "keys": [[0, 1.2], [0.8, -0.2]]}])
    zzz = sc.id()
    sc.add("Conductor", (1.2, -1.0), p + "conductor_asleep", order=2, scale=0.75, oid=conductor,
           collider=True, comps=[animator(aside)],
           children=[{"id": zzz, "name": "Zzz", "position": [1.3, 2.6, 0],
                      "components": [{"type": "SpriteRenderer", "sprite": p + "zzz", "sortingOrder": 3}]}],
           fsm=Fsm([St("Asleep", []),
                    St("Awake", [sprite(p + "conductor_awake"), show(zzz, False), drop()], USED="Checked"),
                    St("Checked", [sound("beep_ok"), play("conductor_aside"), A("TGAudioIDStop", audioID="train"),
                                   call(radio, "PWchangeBGM", "resetBGM"), send(door_id, "UNLOCK")])]))
    sc.add("Door", (2.3, -0.32), p + "door_closed", order=1, collider=True, oid=door_id,
           fsm=Fsm([St("Locked", [], UNLOCK="Open"),
                    St("Open", [sprite(p + "door_open"), sound("door"), click()], CLICK="Win"),
                    St("Win", win(7))]))
    # The rattle of the wheels, until the conductor has seen the ticket.
    sc.add("Wheels", (0, 0), fsm=Fsm([St("Rolling", [sound("train", loop=True)])]))
    sc.write()
    s = Solution("The night train: suitcase, ticket, radio twice, ticket to the conductor, door.")
    s.tap("Suitcase", 1.0).take("Ticket").tap("Radio").tap("Radio", 1.0).drag(14, "Conductor").wait(1.0).tap("Door")
    s.write("L7.win")


def level8():
    sc = Scene("Level8", "The flooded cellar: 65 seconds of air. The wrench closes the valve and\n"
                         "drains the water; the key in the bucket opens the hatch. At 20 seconds\n"
                         "left the alarm sounds; at 0 the level is lost.")
    p = "Sprites/Levels/L8/"
    background(sc, p + "bg")
    rise = sc.clip("water_rise", 65.0, [{"property": "localPosition.y", "keys": [[0, -8.0], [65.0, -1.0]]}])
    water = sc.add("Water", (0, -8.0), p + "water", order=20, comps=[animator(rise, enabled=True)])
    hp, wrench, key, bucket = sc.id(), sc.id(), sc.id(), sc.id()
    sc.add("Pipe", (2.3, 2.0), p + "pipe", order=0)
    turn = sc.clip("valve_turn", 0.8, [{"property": "rotation", "keys": [[0, 0], [0.8, -180]]}])
    sc.add("Valve", (2.3, 0.6), p + "valve", order=1, collider=True, scale=0.8, comps=[animator(turn)],
           fsm=Fsm([St("Stuck", [drop()], USED="Turning"),
                    St("Turning", [play("valve_turn"), send(hp, "STOP"), call(hp, "Hp_12Level", "DesHp"),
                                   A("ResetAnimator", gameObject=ref(water)), sound("drawer"),
                                   send(bucket, "DRAINED")])]))
    sc.add("Toolbox", (-1.8, -1.4), p + "toolbox_closed", order=1, collider=True,
           fsm=Fsm([St("Shut", [click()], CLICK="Open"),
                    St("Open", [sprite(p + "toolbox_open"), sound("drawer"), show(wrench)])]))
    pickup(sc, "Wrench", (-1.6, -2.3), "item_wrench", 15, order=4)
    sc.objects[-1]["id"] = wrench
    sc.add("Bucket", (0.4, -2.7), p + "bucket", order=2, collider=True, oid=bucket,
           fsm=Fsm([St("Under", [], DRAINED="Ready"),
                    St("Ready", [click()], CLICK="Tipped"),
                    St("Tipped", [sound("drop"), show(key)])]))
    pickup(sc, "IronKey", (1.2, -3.2), "item_key_iron", 16, order=4)
    sc.objects[-1]["id"] = key
    sc.add("Ladder", (-1.2, 0.9), p + "ladder", order=0)
    sc.add("Hatch", (-1.2, 2.9), p + "hatch_closed", order=1, collider=True,
           fsm=Fsm([St("Locked", [drop()], USED="Open"),
                    St("Open", [sprite(p + "hatch_open"), sound("door"), click()], CLICK="Win"),
                    St("Win", win(8))]))
    # The air bar: a slider in the level's own canvas, on the object "Hp".
    fill = sc.id()
    sc.objects.append({"id": sc.id(), "name": "AirCanvas",
                       "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": ref(1),
                                       "sortingLayerName": "Foreground"},
                                      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                                       "referenceResolution": [640, 1136], "matchWidthOrHeight": 1}],
                       "children": [{"id": hp, "name": "Hp", "anchoredPosition": [0, 420], "sizeDelta": [420, 34],
                                     "components": [
                                         {"type": "Image", "color": "#3B2C4F", "raycastTarget": False},
                                         {"type": "Slider", "interactable": False, "fillRect": ref(fill),
                                          "minValue": 0, "maxValue": 65, "wholeNumbers": True, "value": 65},
                                         {"type": "Hp_12Level", "MaxHp": 65, "HpSlider": ref(hp), "fsm": ref(hp)},
                                         Fsm([St("Breathing", [], **{"20Hp": "Alarm", "0Hp": "Drowned", "STOP": "Saved"}),
                                              St("Alarm", [sound("alarm", loop=True, stop_on_exit=True)],
                                                 **{"0Hp": "Drowned", "STOP": "Saved"}),
                                              St("Drowned", lose(p + "valve")),
                                              St("Saved", [A("TGAudioIDStop", audioID="alarm")])], name="Air")],
                                     "children": [{"name": "FillArea", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                   "sizeDelta": [-8, -8],
                                                   "children": [{"id": fill, "name": "Fill", "anchorMin": [0, 0],
                                                                 "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                                                 "components": [{"type": "Image", "color": "#5BB4D9",
                                                                                 "raycastTarget": False}]}]}]}]})
    sc.write()
    s = Solution("The flooded cellar: toolbox, wrench on the valve, bucket, key on the hatch.")
    s.tap("Toolbox", 0.8).take("Wrench").drag(15, "Valve", "LiftLow").wait(1.0).tap("Bucket", 0.8).take("IronKey")
    s.drag(16, "Hatch", "LiftLow").tap("Hatch")
    s.write("L8.win")
    s = Solution("The flooded cellar lost: the air runs out after 65 seconds.")
    s.tap("Toolbox", 0.8).take("Wrench").wait(70.0)
    s.write("L8.lose")


def level9():
    sc = Scene("Level9", "The warehouse run: the lever starts the belt; tap the jump pad to change\n"
                         "lane before each crate (top, bottom, top, bottom). A crate that touches you\n"
                         "loses the level; when all have passed the gate key drops into the bag.")
    p = "Sprites/Levels/L9/"
    background(sc, p + "bg")
    sc.add("Belt", (0, 0.3), p + "belt", order=0)
    top_lane, low_lane = 1.3, -0.5
    belt, pad, gate, top, low = sc.id(), sc.id(), sc.id(), sc.id(), sc.id()
    runner = {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}
    sc.add("RunnerTop", (-1.6, top_lane), p + "player", order=5, tag="Player", active=False, oid=top,
           comps=[{"type": "BoxCollider2D", "size": [0.4, 0.6], "isTrigger": True}, runner])
    sc.add("RunnerBottom", (-1.6, low_lane), p + "player", order=5, tag="Player", oid=low,
           comps=[{"type": "BoxCollider2D", "size": [0.4, 0.6], "isTrigger": True}, runner])
    sc.add("Controller", (0, 0), tag="GameController", oid=belt,
           comps=[{"type": "PWTinyGameLV14", "chuang": "Prefabs/L9/crate", "zhuozi": "Prefabs/L9/cart",
                   "shunxu": "1212", "pos1": [2.8, top_lane, 0], "pos2": [2.8, low_lane, 0],
                   "fsm": ref(belt), "LoseEventName": "HIT", "WinEventName": "CLEAR"}],
           fsm=Fsm([St("Waiting", [], HIT="Hit", CLEAR="Cleared"),
                    St("Hit", [sound("hit"), send(pad, "STOP")] + lose(p + "crate")),
                    St("Cleared", [send(pad, "STOP"), A("FsmBagPanelShow", IsShow=True), A("QDAddItem", ItemID=17),
                                   sound("pickup"), send(gate, "READY")])], name="Run"))
    sc.add("JumpPad", (0, -3.1), p + "pad", order=2, collider=True, oid=pad,
           fsm=Fsm([St("Off", [], GO="Bottom"),
                    St("Bottom", [show(low), show(top, False), click()], CLICK="Top"),
                    St("Top", [show(top), show(low, False), sound("click"), click()], CLICK="Bottom"),
                    St("Stopped", [])], glob={"STOP": "Stopped"}))
    sc.add("Lever", (2.1, 3.1), p + "lever_off", order=1, collider=True, scale=0.8,
           fsm=Fsm([St("Up", [click()], CLICK="Pulled"),
                    St("Pulled", [sprite(p + "lever_on"), sound("click"), A("FsmBagPanelShow", IsShow=False),
                                  A("TGTouchBan", IsGlobal=True, Ban=True), wait(1.0)], FINISHED="Running"),
                    St("Running", [A("TGTouchBan", IsGlobal=True, Ban=False),
                                   call(belt, "PWTinyGameLV14", "startGame"), send(pad, "GO")])]))
    sc.add("Gate", (-2.0, 3.1), p + "gate_closed", order=1, collider=True, oid=gate, scale=0.6,
           fsm=Fsm([St("Shut", [], READY="Locked"),
                    St("Locked", [drop()], USED="Open"),
                    St("Open", [sprite(p + "gate_open"), sound("door"), click()], CLICK="Win"),
                    St("Win", win(9))]))
    sc.write()
    # The obstacles: a trigger collider on the object with the body.
    for name, pic in (("crate", "crate"), ("cart", "cart")):
        tpl = {"objects": [{"name": name.capitalize(), "components": [
            {"type": "SpriteRenderer", "sprite": p + pic, "sortingOrder": 4},
            {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": True},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}]}]}
        path = os.path.join(ASSETS, "Prefabs", "L9", name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("// An obstacle of the warehouse run; the level script moves it.\n" + json.dumps(tpl, indent=1) + "\n")
    # Crates come every 3 s from 3 s after the start, and pass the runner
    # from about 6.6 s to 8.1 s after they appear: switch lanes between.
    s = Solution("The warehouse run: lever, then change lane between the crates, key to the gate.")
    s.tap("Lever", 0.0)
    s.lines[-1] = "wait 0.1"  # the lever's press is the start of the clock
    s.wait(1.0)  # the belt starts a second after the lever
    s.wait(11.8 - 0.7)
    for k in range(3):
        s.tap("JumpPad", 3.0 - 0.6)
        s.lines[-1] = "wait 2.9"
    s.wait(6.0)
    s.drag(17, "Gate", "LiftLow").tap("Gate")
    s.write("L9.win")
    s = Solution("The warehouse run lost: standing still, the second crate hits.")
    s.tap("Lever", 0.0).wait(16.0)
    s.write("L9.lose")


def level10():
    sc = Scene("Level10", "The lighthouse: the beach, the foot of the lighthouse and the lamp room,\n"
                          "with a fade between them. Mend the jetty with the plank, get the bulb from\n"
                          "the fisherman, light the lamp.", stages=3, transition="TGStageTransitionFsm")
    p = "Sprites/Levels/L10/"
    fade = sc.id()
    fade_in = sc.clip("fade_in", 0.3, [{"property": "alpha", "keys": [[0, 0], [0.3, 1]]}])
    fade_out = sc.clip("fade_out", 0.3, [{"property": "alpha", "keys": [[0, 1], [0.3, 0]]}])
    sc.objects[0]["children"].append({"id": fade, "name": "Fade", "position": [0, 0, 10], "scale": [45, 75, 1],
                                      "active": False,
                                      "components": [{"type": "SpriteRenderer", "sprite": p + "fade",
                                                      "sortingLayerName": "Foreground", "sortingOrder": 50},
                                                     animator(fade_in, fade_out)]})
    lvl = sc.level_obj
    lvl["components"].append({"type": "TGFsmController"})
    lvl["components"].append(Fsm([
        # The scene registers its transition machine with the controller once.
        St("Register", [A("CallMethod", gameObject=ref(2), component="TGFsmController",
                          method="AddFsm", argType="object", objectArg="owner")], FINISHED="Idle"),
        St("Idle", []),
        St("StartStageTransform", [show(fade), play("fade_in", ref(fade)), wait(0.3)], FINISHED="Middle"),
        St("Middle", [call(2, "TGStageTransitionFsm", "TransformMiddle"), play("fade_out", ref(fade)), wait(0.3)],
           FINISHED="End"),
        St("End", [call(2, "TGStageTransitionFsm", "TransformEnd"), show(fade, False)], FINISHED="Idle")],
        name="Transition"))
    for k in (1, 2, 3):
        background(sc, p + f"bg{k}", k)
    # The beach.
    right, stairs, lamp = sc.id(), sc.id(), sc.id()
    sc.add("JettyLeft", (-2.1, -1.3), p + "jetty_left", order=1)
    sc.add("Gap", (-0.3, -1.3), p + "gap", order=1, collider=True,
           fsm=Fsm([St("Open", [A("FsmSpriteDrop", gameObject="owner", Event="PLACED")], PLACED="Bridged"),
                    St("Bridged", [sprite(p + "plank"), sound("drop"), send(right, "BRIDGED")])]))
    sc.add("JettyRight", (1.5, -1.3), p + "jetty_left", order=1, collider=True, oid=right,
           fsm=Fsm([St("Broken", [], BRIDGED="Ready"),
                    St("Ready", [click()], CLICK="Go"),
                    St("Go", [A("TGSetStage", Stage=2)], FINISHED="Ready")]))
    sc.add("Plank", (1.0, -3.3), p + "plank", order=3, collider=True,
           fsm=Fsm([St("Lying", [A("TGInitState"), A("FsmSpriteDrog", ItemID=18, IsHide=True)])], restart=False))
    # The foot of the lighthouse.
    sc.add("Crab", (1.8, -3.3), p + "crab", order=2, stage=2)
    sc.add("Fisherman", (-1.2, -1.2), p + "fisherman", order=2, collider=True, stage=2, scale=0.9,
           fsm=Fsm([St("Fishing", [click()], CLICK="Give"),
                    St("Give", [A("QDAddItem", ItemID=19), sound("pickup"), send(stairs, "TALKED")])]))
    sc.add("Stairs", (1.6, -2.2), p + "stairs", order=2, collider=True, stage=2, oid=stairs,
           fsm=Fsm([St("Closed", [], TALKED="Ready"),
                    St("Ready", [click()], CLICK="Go"),
                    St("Go", [A("TGSetStage", Stage=3)], FINISHED="Ready")]))
    # The lamp room.
    sc.add("Lamp", (0, 1.0), p + "lamp_dark", order=1, collider=True, stage=3, oid=lamp,
           fsm=Fsm([St("Dark", [], LIT="Lit"),
                    St("Lit", [sprite(p + "lamp_lit"), sound("combine"), click()], CLICK="Win"),
                    St("Win", win([10, 11]))]))
    sc.add("Socket", (0, -1.2), p + "socket", order=2, collider=True, stage=3,
           fsm=Fsm([St("Empty", [drop()], USED="Fitted"),
                    St("Fitted", [A("TGFsmChangeState", FsmComponent=ref(lamp), StateName="Lit")])]))
    sc.write()
    s = Solution("The lighthouse: the plank onto the gap, the jetty, the fisherman, the stairs,\n"
                 "the bulb onto the socket, the lamp.")
    s.sprite_drag("Plank", "Gap").tap("JettyRight", 1.2).tap("Fisherman", 0.8).tap("Stairs", 1.2)
    s.drag(19, "Socket", "LiftHigh").tap("Lamp")
    s.write("L10.win")


# --- pictures made from the scenes -----------------------------------------------

# The objects each answer page of a level rings, page by page.
ANSWER_MARKS = {
    1: [["Rug"], ["Drawer"], ["CardReader", "Door"]],
    2: [["Painting"], ["Safe"], ["Door"]],
    3: [["FlowerPot", "BirdHouse"], ["Stick", "Pond"], ["Wheelbarrow"], ["GumballMachine", "ShedDoor"]],
    4: [["Vase", "MusicBox"], ["Switch", "MusicBox"], ["Door"]],
    5: [["Cushion"], ["KitchenDoorway"], ["FuseBox", "Door"]],
    6: [["Lamp"], ["Computer"], ["Door"]],
    7: [["Suitcase"], ["Radio"], ["Conductor", "Door"]],
    8: [["Toolbox"], ["Valve"], ["Bucket", "Hatch"]],
    9: [["Lever"], ["JumpPad"], ["Gate"]],
    10: [["Plank", "Gap"], ["JettyRight"], ["JettyRight"]],
}

VIEW_W, VIEW_H = 6.4, 9.0   # the part of the first screen between the HUD and the bag
VIEW_TOP = 4.4


def svg_inner(path):
    with open(os.path.join(ASSETS, path + ".svg")) as f:
        text = f.read()
    w = float(re.search(r'width="([0-9.]+)"', text).group(1))
    h = float(re.search(r'height="([0-9.]+)"', text).group(1))
    body = text[text.index(">") + 1:text.rindex("</svg>")]
    return w, h, body


def scene_sprites(scene_name):
    """(layer, order, x, y, sx, sy, sprite, name) of every active sprite, in world units."""
    with open(os.path.join(ASSETS, "Scenes", scene_name + ".json")) as f:
        text = f.read()
    data = json.loads("\n".join(l for l in text.splitlines() if not l.startswith("//")))
    out = []

    def walk(o, ox, oy, psx, psy):
        if o.get("active", True) is False:
            return
        x, y = (o.get("position") or [0, 0])[:2]
        sc = o.get("scale", 1)
        sx, sy = (sc, sc) if not isinstance(sc, list) else (sc[0], sc[1])
        wx, wy, wsx, wsy = ox + x * psx, oy + y * psy, psx * sx, psy * sy
        for c in o.get("components", []):
            if c.get("type") == "SpriteRenderer" and c.get("sprite"):
                layer = 0 if c.get("sortingLayerName") == "Background" else 1
                out.append((layer, c.get("sortingOrder", 0), wx, wy, wsx, wsy, c["sprite"], o.get("name")))
        if o.get("name") == "Main Camera":
            return
        for ch in o.get("children", []):
            walk(ch, wx, wy, wsx, wsy)

    for o in data["objects"]:
        walk(o, 0, 0, 1, 1)
    return sorted(out, key=lambda t: (t[0], t[1]))


def compose(scene_name, rings=(), scale=0.4):
    """An SVG picture of the scene's first screen, with gold rings round the named objects."""
    W, H = VIEW_W * PPU * scale, VIEW_H * PPU * scale
    body = ""
    where = {}
    for layer, order, x, y, sx, sy, spr, name in scene_sprites(scene_name):
        w, h, inner = svg_inner(spr)
        px = (x + VIEW_W / 2) * PPU * scale
        py = (VIEW_TOP - y) * PPU * scale
        left = px - w * sx * scale / 2
        top = py - h * sy * scale / 2
        body += f'  <g transform="translate({left:.1f} {top:.1f}) scale({sx * scale:.4f} {sy * scale:.4f})">\n{inner}  </g>\n'
        where[name] = (px, py, w * sx * scale, h * sy * scale)
    for name in rings:
        px, py, w, h = where[name]
        r = max(w, h) / 2 + 8
        body += (f'  <circle cx="{px:.1f}" cy="{py:.1f}" r="{r:.1f}" fill="none" stroke="#FFC93C" stroke-width="8"/>\n'
                 f'  <circle cx="{px:.1f}" cy="{py:.1f}" r="{r:.1f}" fill="none" stroke="#3B2C4F" stroke-width="3"/>\n')
    # The corners outside the rounded frame take the panels' cream (there is no clipping).
    r, w, h = 18, W - 6, H - 6
    corners = (f'  <path d="M0 0 L{W:.0f} 0 L{W:.0f} {H:.0f} L0 {H:.0f} Z '
               f'M{3 + r} 3 L{3 + w - r:.0f} 3 A{r} {r} 0 0 1 {3 + w:.0f} {3 + r} L{3 + w:.0f} {3 + h - r:.0f} '
               f'A{r} {r} 0 0 1 {3 + w - r:.0f} {3 + h:.0f} L{3 + r} {3 + h:.0f} A{r} {r} 0 0 1 3 {3 + h - r:.0f} '
               f'L3 {3 + r} A{r} {r} 0 0 1 {3 + r} 3 Z" fill="#FFF4DE" fill-rule="evenodd"/>\n')
    frame = corners + (f'  <rect x="3" y="3" width="{w:.0f}" height="{h:.0f}" rx="{r}" fill="none" '
                       f'stroke="#3B2C4F" stroke-width="6"/>\n')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W:.0f}" height="{H:.0f}" viewBox="0 0 {W:.0f} {H:.0f}">\n'
            + body + frame + "</svg>\n")


def pictures():
    def save(path, text):
        full = os.path.join(ASSETS, path + ".svg")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)

    for n in range(1, 11):
        save(f"Sprites/Stages/stage_{n}", compose(f"Level{n}"))
        for k, marks in enumerate(ANSWER_MARKS[n], 1):
            save(f"Sprites/Answers/L{n}_{k}", compose(f"Level{n}", marks, scale=0.5))
    items = sorted(f[:-4] for f in os.listdir(os.path.join(ASSETS, "Sprites", "Items")) if f.endswith(".svg"))
    months = [f"mon{m}{z}" for m in range(1, 13) for z in ("", "_zh")]
    atlas = {"sprites": [f"Sprites/Items/{i}" for i in items]
                        + [f"Sprites/Stages/stage_{n}" for n in range(1, 11)]
                        + [f"Sprites/Months/{m}" for m in months]}
    with open(os.path.join(ASSETS, "SpriteAtlas", "ItemAtlas.json"), "w") as f:
        f.write("// The item icons, the stage pictures and the month badges, looked up by name.\n"
                "// Made by tools/make_levels.py.\n" + json.dumps(atlas, indent=1) + "\n")


def main():
    for f in (level0, level1, level2, level3, level4, level5, level6, level7, level8, level9, level10):
        f()
    os.makedirs(os.path.join(ASSETS, "SpriteAtlas"), exist_ok=True)
    pictures()
    print("make_levels: wrote Level0 to Level10")


if __name__ == "__main__":
    main()
