"""The settings screen: sound, music, vibration and ghost runs on or off. Opened from the start menu and
from the pause screen; it lies over whichever opened it, and its Back button or the back key
closes it again. While it shows it has the back key to itself: the screen beneath keeps its
own back key switched off, so a press does not also ask to quit or pause."""
from .nodes import button, call, entity, full_screen, image, switch, text

SETTINGS = "UI/Settings"
SCREENS_BACK_KEY = "UI/BackKey"
GREY = [0.35, 0.38, 0.45, 1]
BLUE = [0.2, 0.45, 0.8, 1]
PANEL = [0.13, 0.17, 0.3, 1]  # a dialog's own card, opaque: nothing of the screen under it shows through

# setting -> (toggle method of GameSettings, label field, height on screen)
TOGGLES = {"Sound": ("ToggleSound", "SoundLabel", 200),
           "Music": ("ToggleMusic", "MusicLabel", 75),
           "Vibration": ("ToggleVibration", "VibrationLabel", -50),
           "Ghosts": ("ToggleGhosts", "GhostsLabel", -175)}


def open_settings():
    return [switch(SETTINGS, True), switch(SCREENS_BACK_KEY, False)]


def close_settings():
    return [switch(SETTINGS, False), switch(SCREENS_BACK_KEY, True)]


def label_fields():
    """GameSettings' references to the toggles' labels, which it keeps up to date."""
    return {field: f"{SETTINGS}/{name}/Label" for name, (_, field, _) in TOGGLES.items()}


def settings_screen():
    toggles = [button(name, (0, y), f"{name}: On", [call("Sound", "GameSettings", method)], size=(460, 110),
                      color=BLUE)
               for name, (method, _, y) in TOGGLES.items()]
    # Opaque, with a card of its own behind the toggles: the screen it lies over never shows through.
    return full_screen("Settings", [0.04, 0.06, 0.12, 1], active=False, children=[
        image("Panel", (0, 40), (580, 860), PANEL),
        text("Title", (0, 380), "Settings", 80),
        *toggles,
        button("Back", (0, -320), "Back", close_settings(), color=GREY),
        entity("BackKey", components=[{"type": "BackButtonActionController", "FromMainMenuEvents": close_settings()}])])
