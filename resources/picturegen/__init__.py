"""Renders every picture of the program from one design (see ../README.md)."""
