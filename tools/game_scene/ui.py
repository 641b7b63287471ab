"""The screens, all under the root "UI": start menu, garage, lobby, countdown, race HUD, results,
the fail panel and the pause panel. Later siblings draw on top of earlier ones.
"""
from .models import CAR_COLOURS
from .nodes import button, call, entity, full_screen, game, image, switch, text, widget
from .settings import PANEL, open_settings, settings_screen
from .sounds import RACE_MUSIC, menu_music, play, play_on_enable

BACK_KEY = "UI/BackKey"
END_BACK_KEY = "UI/EndBackKey"
DARK = [0.06, 0.08, 0.16, 0.96]
GOLD = [1.0, 0.8, 0.15, 1]
GREEN = [0.2, 0.7, 0.3, 1]
GREY = [0.35, 0.38, 0.45, 1]


def coin_balance(name, position, font=40, size=(260, 60)):
    """The saved coin balance, counting up when coins land (a watched video's reward)."""
    label = text(name, position, "$0", font, size=size)
    label["components"].append({"type": "CoinBalanceLabel"})
    return label


def back_key(flag):
    """Tells the back key which screen shows: MainMenu, CarSelection or GamePlay."""
    return call(BACK_KEY, "BackButtonActionController", f"OnClick_Inside{flag}")


def pause_events():
    return [game("OnClickPauseGame"), switch("UI/Pause", True)]


def home_events():
    """What every screen's Home button does, and the back key on the end screens."""
    return [game("OnClickHomeButton")]


def end_screen_shown():
    """An end screen (results, fail) takes the back key over from the race: back there is Home,
    not pause."""
    return {"type": "OnEnableDisableEvents", "OnEnableEvents": [
        switch(BACK_KEY, False), call(END_BACK_KEY, "BackButtonActionController", "OnClick_InsideGamePlay")]}


def _menu():
    def start(mode):
        return [game("setGameMode", mode), game("OnClickLevelStart"), switch("UI/Menu", False), back_key("GamePlay")]

    quit_confirm = full_screen("QuitConfirm", [0, 0, 0, 0.8], active=False, children=[
        image("Panel", (0, 40), (640, 400), PANEL),
        text("Question", (0, 150), "Quit Crashway?", 60),
        button("Yes", (-150, -40), "Quit", [game("OnClickQuitYes")], size=(260, 110), color=GREY),
        button("No", (150, -40), "Stay", [switch("UI/Menu/QuitConfirm", False)], size=(260, 110))])
    # Hidden at scene load once a mode has been chosen, so a reload goes straight to the race.
    # A fresh install is seeded as the menu loads, so its balance shows the first-run coins.
    return full_screen("Menu", DARK, components=[{"type": "FirstRunSeed"}, {"type": "ShowStartMenuOrNot"},
                                                 {"type": "OpenLinks"}, menu_music()],
                       children=[
        coin_balance("Coins", (-210, 570)),
        button("Settings", (230, 570), "Settings", open_settings(), size=(220, 80), color=GREY, font=34),
        text("Title", (0, 380), "CRASHWAY", 110, size=(700, 140)),
        text("Tagline", (0, 280), "Hold to drive. Mind the hammers.", 34),
        button("Solo", (0, 60), "Solo", start(0)),
        button("Versus", (0, -80), "Versus", start(1)),
        button("Garage", (0, -220), "Garage", [switch("UI/Shop", True), switch("UI/Menu", False),
                                              back_key("CarSelection")], color=GREY),
        button("Rate", (-170, -380), "Rate us", [game("OnClickRateUs")], size=(280, 90), color=GREY, font=34),
        button("More", (170, -380), "More games", [call("UI/Menu", "OpenLinks", "moregames")], size=(280, 90),
               color=GREY, font=34),
        quit_confirm])


TURNTABLE_SECONDS = 8.0


def animations():
    """A slow endless turn about the vertical, for the cars shown on the garage cards and in the lobby."""
    keys = [{"time": TURNTABLE_SECONDS * k / 4, "value": [0, 90 * k, 0]} for k in range(5)]
    turn = {"clip": {"length": TURNTABLE_SECONDS, "tracks": [{"target": "", "property": "rotation", "keys": keys}]},
            "loop": True}
    return {"Turntable": {"start": "Turn", "states": {"Turn": turn}}}


def car_stand(name, position, scale, tilt=-22):
    """Where a car is shown on the canvas: the stand leans it towards the viewer, so its roof and
    side show, and sizes it to its card; the turntable under it (the entity the car is put
    under, `name`) turns it slowly."""
    return entity("Stand", position, rotation=[tilt, 0, 0], scale=[scale] * 3, children=[
        entity(name, [0, 0, 0], rotation=[0, 30, 0], components=[{"type": "Animator", "controller": "Turntable"}])])


def shop_item():
    """The garage's entry template: one per car, with its name, its exhibit turning on a stand,
    and buy / select / selected controls."""
    pick = [call("$", "ShopCarInfo", "OnClickSelect")]
    return widget("ShopItem", (0, 20), (300, 520), [
        {"type": "Image", "color": [0.15, 0.2, 0.35, 1]},
        {"type": "ShopCarInfo", "CSS": "UI/Shop", "CarPrice": "$/Buy/Price", "Button_Buy": "$/Buy",
         "Button_Select": "$/Select", "Button_Selected": "$/Selected", "CarParent": "$/Stand/Car",
         "CarName": "$/Name"}], children=[
        # Exhibits come at the shop size of their car (230); the stand brings them to the card.
        car_stand("Car", (0, 20, 0), 0.55),
        # After the stand, so the name is drawn over a car that turns up into it.
        text("Name", (0, 215), "", 44, size=(280, 70)),
        # The price sits on the buy control, so a car already owned shows none.
        button("Buy", (0, -190), "Buy", pick, size=(240, 90), active=False,
               children=[text("Price", (0, 100), "$ 0", 40, size=(280, 60))]),
        button("Select", (0, -190), "Select", pick, size=(240, 90), color=GREEN, active=False),
        text("Selected", (0, -190), "Selected", 40, size=(240, 90), active=False)], active=False)


def leave_shop():
    return [switch("UI/Shop", False), switch("UI/Menu", True), back_key("MainMenu")]


def _shop():
    leave = leave_shop()
    close = [switch("UI/Shop/Dialog", False)]
    dialog = full_screen("Dialog", [0, 0, 0, 0.8], active=False, children=[
        widget("Confirm", (0, 0), (600, 400), [{"type": "Image", "color": DARK}], active=False, children=[
            text("Question", (0, 100), "Drive this car?", 40, size=(580, 80)),
            button("Yes", (-140, -80), "Yes", [call("UI/Shop", "CarShopScript", "OnClick_YesSelectCar"),
                                               switch("UI/Shop/Dialog/Confirm", False), *close], size=(240, 100)),
            button("No", (140, -80), "No", [switch("UI/Shop/Dialog/Confirm", False), *close], size=(240, 100),
                   color=GREY)]),
        widget("NoCash", (0, 0), (600, 400), [{"type": "Image", "color": DARK}], active=False, children=[
            text("Message", (0, 100), "Not enough coins", 48),
            button("Ok", (0, -80), "OK", [switch("UI/Shop/Dialog/NoCash", False), *close], size=(240, 100))])])
    step = 320.0  # the arrows slide the list's content sideways by about one entry's width
    return full_screen("Shop", DARK, active=False, components=[menu_music(), {
        "type": "CarShopScript", "scrollView": "UI/Shop/List", "scrollContent": "UI/Shop/List/Content",
        "scrollItemPrefab": "@ShopItem", "Skins": "Catalogue", "DialogueBox": "UI/Shop/Dialog",
        "Dialogue_NoEnoughCash": "UI/Shop/Dialog/NoCash", "Dialogue_SelectCurentCar": "UI/Shop/Dialog/Confirm",
        "Coins": "UI/Shop/Coins", "scrollViewRect": "UI/Shop/List/Content",
        "DialogueQuestion": "UI/Shop/Dialog/Confirm/Question"}], children=[
        text("Title", (0, 520), "GARAGE", 80),
        text("Coins", (0, 430), "$0", 48),
        widget("List", (0, 0), (720, 560), [{"type": "ScrollView"}], children=[
            # Entries are 300 wide: 10 + 4 x 300 + 3 x 20 fills the 1280 of the content, which
            # starts with its left end at the view's, the first car first.
            widget("Content", ((320 * len(CAR_COLOURS) - 720) / 2, 0), (320 * len(CAR_COLOURS), 560),
                   [{"type": "HorizontalLayout", "spacing": 20, "padding": 10}])]),
        button("Left", (-300, -380), "<", [call("UI/Shop", "CarShopScript", "AddscrollViewRectWidth", step)],
               size=(100, 100), color=GREY),
        button("Right", (300, -380), ">", [call("UI/Shop", "CarShopScript", "AddscrollViewRectWidth", -step)],
               size=(100, 100), color=GREY),
        # Clear of the banner along the bottom of the screen (110 high).
        button("Back", (0, -450), "Back", leave, size=(300, 100), color=GREY),
        dialog])


def _hud():
    """The race screen. It shows from the end of the search, over the countdown; the control
    and its hint come at the countdown's end."""
    # The opponents' bars (P1, P3) are switched on by the lobby; in solo and bonus levels they
    # switch themselves off again at their first frame, as there is no opponent to show. The
    # player's bar (P2) comes first; each bar's racer writes whose it is on its "Name".
    sliders = [widget(f"P{k}", (0, y), (440, h), [{"type": "Slider", "minValue": 0, "maxValue": 1},
                                                  *([] if k == 2 else [{"type": "TurnOffIfBonusLevel"}])],
                      children=[text("Name", (0, 0), "", font, size=(440, h))], active=(k == 2))
               for k, y, h, font in ((2, 600, 30, 24), (1, 566, 26, 20), (3, 536, 26, 20))]
    # However the race is paused (the button, the back key, the keyboard's A), the pause
    # screen comes up with its Resume.
    return entity("HUD", active=False, components=[{"type": "PauseWatch", "OnPausedEvents": [switch("UI/Pause", True)]}],
                  children=[
        # The hint goes at the first press: the player has found out how to drive.
        widget("Hold", (0, 0), (720, 1280), [{"type": "HoldArea", "onPress": [game("Player_Move"),
                                                                             switch("UI/HUD/Hint", False)],
                                              "onRelease": [game("Player_Stop")]}], active=False),
        text("CurrLevel", (-300, 560), "1", 44, size=(90, 90)),
        text("NextLevel", (300, 560), "2", 44, size=(90, 90)),
        entity("Progress", children=sliders),
        text("Coins", (220, 470), "$0", 40, size=(260, 60)),
        button("Pause", (-300, 470), "II", pause_events(), size=(90, 90), color=GREY),
        text("Bonus", (0, 390), "BONUS LEVEL", 56, active=False),
        text("Hint", (0, -330), "Hold anywhere to drive", 34, active=False)])


def _lobby():
    def slot(k, x):
        # The opponents' slots sound as each racer "joins"; the player's own slot is silent.
        joins = play_on_enable(f"UI/Lobby/Three/P{k}", "join") if k > 1 else []
        return widget(f"P{k}", (x, 40), (220, 340), [{"type": "Image", "color": [0.15, 0.2, 0.35, 1]}, *joins],
                      active=False, children=[
            # A figure for a lobby of runners on foot; with cars it stays hidden.
            entity("Figure", components=[
                {"type": "Renderer", "enabled": False, "materials": ["SkinRuby", "SkinRuby"]}]),
            text("Name", (0, -130), "", 34, size=(200, 60), rich=True),
            car_stand("Car", (0, 20, 0), 100)])

    return full_screen("Lobby", DARK, active=False, components=[{
        "type": "SearchPlayerScript", "ThreePlayer": "UI/Lobby/Three", "_3P_P1": "UI/Lobby/Three/P1",
        "_3P_P1_Name": "UI/Lobby/Three/P1/Name", "_1P_CarsParent": "UI/Lobby/Three/P1/Stand/Car",
        "_3P_P2": "UI/Lobby/Three/P2", "_3P_P2_Name": "UI/Lobby/Three/P2/Name",
        "_2P_CarsParent": "UI/Lobby/Three/P2/Stand/Car", "_3P_P3": "UI/Lobby/Three/P3",
        "_3P_CarsParent": "UI/Lobby/Three/P3/Stand/Car", "_3P_P3_Name": "UI/Lobby/Three/P3/Name"}], children=[
        text("Title", (0, 430), "Searching for racers...", 52),
        entity("Three", active=False, children=[slot(1, -235), slot(2, 0), slot(3, 235)]),
        image("BarBack", (0, -380), (560, 44), [0.2, 0.2, 0.25, 1]),
        image("Bar", (0, -380), (560, 44), GREEN, fill=0)])


def _countdown():
    def step(words):
        label = text(words, (0, 150), words, 180, size=(500, 240), active=False)
        label["components"] += play_on_enable(f"UI/CountDown/{words}", "go" if words == "GO!" else "count")
        return label

    return entity("CountDown", children=[step(words) for words in ("3", "2", "1", "GO!")])


def _results():
    r = "UI/Results"
    places = [("A", 170), ("B", 70), ("C", -30)]
    rows = [text(f"Name{p}", (60, y), "Player" if p == "A" else "", 46, size=(420, 80), rich=True) for p, y in places]
    three = entity("Three", active=False, children=[
        text(f"Place{p}", (-200, y), label, 46, size=(140, 80))
        for (p, y), label in zip(places, ("1st", "2nd", "3rd"))])
    two = image("Two", (0, 70), (600, 320), DARK, active=False, children=[
        text("Place1", (-200, 100), "1st", 46, size=(140, 80)), text("NameA", (60, 100), "", 46, size=(420, 80)),
        text("Place2", (-200, -40), "2nd", 46, size=(140, 80)), text("NameB", (60, -40), "", 46, size=(420, 80))])
    # Three empty stars, and over them the gold ones that the results switch on in turn.
    star_places = ((-140, 300), (0, 330), (140, 300))
    slots = [image(f"StarSlot{i + 1}", (x, y), (120, 120), [0.25, 0.27, 0.35, 1], components=(), sprite="star")
             for i, (x, y) in enumerate(star_places)]
    stars = [image(f"Star{i + 1}", (x, y), (120, 120), GOLD, active=False, sprite="star")
             for i, (x, y) in enumerate(star_places)]
    buttons = entity("Buttons", children=[
        button("NextRace", (0, -300), "Next race", [game("OnClickNextRace")], color=GREEN, active=False),
        button("Retry", (0, -300), "Retry", [game("OnClickRetry")], active=False),
        # Filled from nothing by its animation, which runs only when the player won.
        image("LoadingBar", (0, -372), (360, 12), GREEN, scale=[0, 1, 1], components=[
            {"type": "Animator", "enabled": False, "controller": "LoadingBar"}]),
        button("Home", (-180, -450), "Home", home_events(), size=(300, 100), color=GREY),
        button("Reward", (180, -450), "+900", [game("OnClickRewardPlayerCoins")], size=(300, 100), color=GOLD)])
    return full_screen("Results", [0.05, 0.05, 0.12, 0.9], active=False, components=[
        {"type": "LevelCompleteUIScript", "GC": "Game", "Names": ["Player"],
         "TwoPlayers": f"{r}/Two", "TwoPMode_NameA": f"{r}/Two/NameA", "TwoPMode_NameB": f"{r}/Two/NameB",
         "ThreePlayers": f"{r}/Three", "ThreePMode_NameA": f"{r}/Three/PlaceA",
         "ThreePMode_NameB": f"{r}/Three/PlaceB", "ThreePMode_NameC": f"{r}/Three/PlaceC",
         "NameA": f"{r}/NameA", "NameB": f"{r}/NameB", "NameC": f"{r}/NameC",
         "NextRaceButton": f"{r}/Buttons", "CurrentLevel": f"{r}/Level", "NextLevel": f"{r}/Next",
         "NextRaceBtn": f"{r}/Buttons/NextRace", "RetryBtn": f"{r}/Buttons/Retry",
         "LevelLoadingBar": f"{r}/Buttons/LoadingBar", "CoinsEarned": f"{r}/Coins",
         "LevelNumberCompleted": f"{r}/LevelText", "CG": r,
         "Stars": [f"{r}/Star{i}" for i in (1, 2, 3)]},
        {"type": "UiGroup", "alpha": 0}, end_screen_shown()], children=[
        text("LevelText", (0, 500), "", 60, size=(700, 90), rich=True),
        coin_balance("Balance", (230, 585)),
        text("Level", (0, 430), "1", 36, size=(200, 60)),
        text("Next", (0, 430), "2", 36, size=(200, 60), active=False),
        *slots, *stars, *rows, three, two,
        text("CoinsLabel", (0, -110), "Coins earned", 30),
        text("Coins", (0, -160), "+0", 56, size=(400, 80), rich=True),
        buttons])


def _fail():
    # The lose sound plays once, as the panel opens.
    panel = full_screen("Fail", [0.25, 0.04, 0.06, 0.9], active=False,
                        components=[end_screen_shown(), *play_on_enable("UI/FailGate/Fail", "lose")], children=[
        text("Title", (0, 380), "Beaten to the line!", 60, size=(700, 100)),
        text("Level", (0, 290), "Level", 36),
        text("CurrLevel", (-120, 230), "1", 56, size=(120, 80)),
        text("Arrow", (0, 230), "->", 56, size=(120, 80)),
        text("NextLevel", (120, 230), "2", 56, size=(120, 80)),
        button("Retry", (0, 30), "Retry", [game("OnClickRetry")], color=GREEN),
        button("Skip", (0, -110), "Skip level", [game("OnClickRewardSkipLevel")], color=GOLD),
        button("Home", (0, -250), "Home", home_events(), color=GREY)])
    # The gate closes when the player wins, so an opponent arriving later cannot open the panel.
    return entity("FailGate", children=[panel])


def _pause():
    return full_screen("Pause", [0, 0, 0, 0.75], active=False, children=[
        text("Title", (0, 300), "Paused", 80),
        button("Resume", (0, 60), "Resume", [game("OnClickResumeGame"), switch("UI/Pause", False)], color=GREEN),
        button("Home", (0, -90), "Home", home_events(), color=GREY),
        button("Settings", (0, -240), "Settings", open_settings(), color=GREY)])


def _back_key():
    """The device back key: asks to quit on the menu, leaves the garage, pauses a race."""
    return entity("BackKey", components=[{
        "type": "BackButtonActionController",
        "FromMainMenuEvents": [switch("UI/Menu/QuitConfirm", True)],
        "FromCarSelectionEvents": leave_shop(),
        "FromGamePlayEvents": pause_events()}])


def _end_back_key():
    """The back key on the end screens, silent until one of them shows (all its flags start
    false)."""
    return entity("EndBackKey", components=[{
        "type": "BackButtonActionController", "InsideMainMenu": False, "FromGamePlayEvents": home_events()}])


def ui_root():
    return entity("UI", children=[_back_key(), _end_back_key(), _hud(), _lobby(), _countdown(), _menu(), _shop(),
                                  _results(), _fail(), _pause(), settings_screen()])


# Every level tells the back key at its start that a race is on (a reload straight into a race
# starts the key on the main menu again).
LEVEL_START_EVENTS = [back_key("GamePlay"), switch(RACE_MUSIC, True)]


# What the game controller's event lists do to the screens.
# The race screen comes up with the countdown. In solo and bonus levels the search ends inside
# the scene's first frames, so the opponents' bars hide themselves before anything is drawn.
ON_SEARCH_COMPLETE = [switch("UI/Lobby", False), switch("UI/HUD", True)]
ON_COUNTDOWN_END = [switch("UI/HUD/Hold", True), switch("UI/HUD/Hint", True)]
ON_LEVEL_COMPLETE = [play("Win"), switch("UI/FailGate", False), switch("UI/HUD", False),
                     switch("Finish/Confetti", True)]
ON_LEVEL_FAIL = [game("Player_Stop"), switch("UI/HUD", False), switch("UI/FailGate/Fail", True)]
ON_BONUS_LEVEL = [switch("UI/HUD/Bonus", True)]

CONTROLLER_WIDGETS = {
    "LCUIS": "UI/Results", "SPS": "UI/Lobby", "LobbyUI": "UI/Lobby",
    "MenuCurrLevel": "UI/HUD/CurrLevel", "MenuNextLevel": "UI/HUD/NextLevel",
    "LevelFailCurrLevel": "UI/FailGate/Fail/CurrLevel", "LevelFailNextLevel": "UI/FailGate/Fail/NextLevel",
    "CoinText": "UI/HUD/Coins", "SearchBar": "UI/Lobby/Bar", "CountDownParent": "UI/CountDown",
    "Slider_P1": "UI/HUD/Progress/P1", "Slider_P2": "UI/HUD/Progress/P2", "Slider_P3": "UI/HUD/Progress/P3",
    "OnSearchCompleteEvents": ON_SEARCH_COMPLETE, "OnCountDownEndEvents": ON_COUNTDOWN_END,
    "OnLevelCompleteEvents": ON_LEVEL_COMPLETE, "OnLevelFailEvents": ON_LEVEL_FAIL, "OnBonusLevel": ON_BONUS_LEVEL,
}
