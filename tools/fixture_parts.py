"""Scene-data pieces shared by the test fixture generators: the lobby, countdown and sliders."""


def lobby():
    """The lobby with its search bar, the player's car slot and the three-racer panel."""
    return {"name": "Lobby", "active": False, "components": [{
        "type": "SearchPlayerScript", "ThreePlayer": "UI/Lobby/Three",
        "_3P_P1": "UI/Lobby/Three/P1", "_3P_P1_Name": "UI/Lobby/Three/P1/Name",
        "_1P_CarsParent": "UI/Lobby/PlayerCar",
        "_3P_P2": "UI/Lobby/Three/P2", "_3P_P2_Name": "UI/Lobby/Three/P2/Name",
        "_2P_CarsParent": "UI/Lobby/Three/P2/Car",
        "_3P_P3": "UI/Lobby/Three/P3", "_3P_P3_Name": "UI/Lobby/Three/P3/Name",
        "_3P_CarsParent": "UI/Lobby/Three/P3/Car"}],
        "children": [
            {"name": "Bar", "components": [{"type": "Image"}]},
            {"name": "PlayerCar"},
            {"name": "Three", "active": False, "children": [
                {"name": f"P{k}", "active": False, "children": [
                    {"name": "Name", "components": [{"type": "RichText"}]}, {"name": "Car"}]}
                for k in (1, 2, 3)]}]}


def countdown():
    return {"name": "CountDown", "children": [{"name": c, "active": False} for c in ("3", "2", "1", "Go")]}


def sliders():
    return {"name": "Sliders", "children": [{"name": f"P{k}", "active": False, "components": [{"type": "Slider"}]}
                                            for k in (1, 2, 3)]}


def lobby_fields():
    """The game controller's references to the widgets above."""
    return {"SPS": "UI/Lobby", "LobbyUI": "UI/Lobby", "SearchBar": "UI/Lobby/Bar", "CountDownParent": "UI/CountDown",
            "Slider_P1": "UI/Sliders/P1", "Slider_P2": "UI/Sliders/P2", "Slider_P3": "UI/Sliders/P3"}
