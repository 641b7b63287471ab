"""Pieces of the game scene generator (tools/make_game_scene.py)."""
