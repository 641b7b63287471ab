"""What the game sounds like: the one-shot sounds the screens play, the music, the engine hum,
and the player's sound settings. The clips themselves are content/sounds/<clip>.wav, written by
tools/make_sounds.py.

Sounds that several screens play sit under the root "Sound", one entity per clip, so that an
event list entry can name the one it wants (play("Click")); the root itself holds the crash a
knocked-over player's car plays (the game controller's sound manager). Sounds that belong to one thing in
the world (a hammer's slam, a cannon's shot) sit on that thing, with a range, so that far-off ones stay quiet.
"""
from .nodes import call, entity

# name of the entity under "Sounds" -> clip
ONE_SHOTS = {"Click": "click", "Count": "count", "Go": "go", "Win": "win", "Lose": "lose", "Join": "join",
             "Purchase": "purchase", "Reward": "reward"}

# A hammer slam or a cannon shot is heard from the camera up to this far (world units): the
# next hazard or two ahead of the player's car, not the whole track.
HAZARD_RANGE = 30.0

RACE_MUSIC = "Music/Race"


def play(name):
    """The event list entry that plays one of the shared sounds."""
    if name not in ONE_SHOTS:
        raise ValueError(f"no shared sound {name!r}; known: {sorted(ONE_SHOTS)}")
    return call(f"Sound/{name}", "AudioSource", "Play")


def play_on_enable(path, clip, sound_range=None):
    """Components that play `clip` each time the entity at `path` is switched on."""
    source = {"type": "AudioSource", "clip": clip}
    if sound_range is not None:
        source["range"] = sound_range
    return [source, {"type": "OnEnableDisableEvents", "OnEnableEvents": [call(path, "AudioSource", "Play")]}]


def menu_music():
    """The menu screens' music component (the same clip on each keeps it going between them)."""
    return {"type": "MusicLoop", "clip": "menu"}


def sound_root(settings_labels):
    """The crash, the shared sounds, the engine hum, the coin balance sounds and the keeper of
    the player's settings."""
    return entity("Sound", components=[
        {"type": "SoundManager", "CarCollision": "Sound"}, {"type": "AudioSource", "clip": "crash"},
        {"type": "EngineHum", "GC": "Game", "Clip": "engine", "IdleClip": "idle"},
        {"type": "CoinBalanceSounds", "RiseSound": "Sound/Reward", "FallSound": "Sound/Purchase",
         "SmallestRise": 900},
        {"type": "GameSettings", **settings_labels}],
        children=[entity(name, components=[{"type": "AudioSource", "clip": clip}]) for name, clip in ONE_SHOTS.items()])


def music_root():
    """The race music: switched on by every level's start, it plays until the scene reloads and
    holds while the game is paused."""
    return entity("Music", children=[
        entity("Race", active=False, components=[{"type": "MusicLoop", "clip": "race", "pausesWithGame": True}])])
