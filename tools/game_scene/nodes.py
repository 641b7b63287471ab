"""Small builders for scene entities, event entries and user-interface widgets.

UI widgets live on the 720 x 1280 canvas: origin at the screen centre, +x right, +y up; a
widget is centred on its entity's position.
"""
from .track import rv


def entity(name, position=None, rotation=None, scale=None, components=None, children=None, active=None, tag=None):
    node = {"name": name}
    if tag:
        node["tag"] = tag
    if active is not None:
        node["active"] = active
    if position is not None:
        node["position"] = rv(position)
    if rotation is not None:
        node["rotation"] = rv(rotation, 2)
    if scale is not None:
        node["scale"] = rv(scale)
    if components:
        node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


def block(name, position, scale, material, rotation=None, mesh="box", components=(), children=None, active=None):
    """A visible primitive: a unit mesh stretched by the entity's scale."""
    renderer = {"type": "Renderer", "mesh": mesh, "materials": [material]}
    return entity(name, position, rotation, scale, [renderer, *components], children, active)


# ---- event list entries ----

def call(target, component, method, arg=None):
    entry = {"target": target, "component": component, "method": method}
    if arg is not None:
        entry["arg"] = arg
    return entry


def switch(target, on):
    """The built-in entry that switches an entity on or off."""
    return {"target": target, "method": "SetActive", "arg": on}


def game(method, arg=None):
    return call("Game", "GameController", method, arg)


# ---- widgets ----



def widget(name, position, size, components=(), children=None, active=None, scale=None):
    comps = [{"type": "RectTransform", "size": rv(size)}, *components]
    return entity(name, [position[0], position[1], 0], scale=scale, components=comps, children=children, active=active)


def text(name, position, words, font, size=(600, 80), rich=False, active=None):
    kind = "RichText" if rich else "Text"
    return widget(name, position, size, [{"type": kind, "text": words, "fontSize": font}], active=active)


def image(name, position, size, color, fill=None, children=None, active=None, components=(), scale=None, sprite=None):
    img = {"type": "Image", "color": color}
    if fill is not None:
        img["fillAmount"] = fill
    if sprite:
        img["sprite"] = sprite
    return widget(name, position, size, [img, *components], children, active, scale)


# Every button clicks audibly before it does its job (the clip is one of sounds.ONE_SHOTS).
CLICK_SOUND = call("Sound/Click", "AudioSource", "Play")


def button(name, position, words, on_click, size=(360, 110), color=(0.95, 0.55, 0.1, 1), font=44, active=None,
           children=()):
    """A button: its face is an Image on the same entity, its words a Text child."""
    comps = [{"type": "Image", "color": list(color)}, {"type": "Button", "onClick": [CLICK_SOUND, *on_click]}]
    return widget(name, position, size, comps, [text("Label", (0, 0), words, font, size), *children], active)


def full_screen(name, color, children, active=None, components=()):
    """A screen: a backdrop over the whole canvas (it also stops touches reaching what is below)."""
    return image(name, (0, 0), (720, 1280), color, children=children, active=active, components=components)
