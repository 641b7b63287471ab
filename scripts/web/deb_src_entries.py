"""Prints deb-src entries (deb822) for the Debian archives and suites of the configured deb sources.

Other archives (a vendor's packages) are left out: they seldom publish sources.
"""
import glob
import re


def stanzas(text):
    for block in re.split(r"\n\s*\n", text):
        fields = {}
        for line in block.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, value = line.split(":", 1)
            fields[key.strip()] = value.strip()
        if fields:
            yield fields


def deb_entries():
    for path in glob.glob("/etc/apt/sources.list.d/*.sources"):
        with open(path, encoding="utf-8") as f:
            for fields in stanzas(f.read()):
                if "deb" in fields.get("Types", "").split() and fields.get("Enabled", "yes") != "no":
                    yield fields
    for path in ["/etc/apt/sources.list"] + glob.glob("/etc/apt/sources.list.d/*.list"):
        try:
            with open(path, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except OSError:
            continue
        for line in lines:
            words = re.sub(r"\[[^]]*\]", "", line.split("#", 1)[0]).split()
            if len(words) >= 4 and words[0] == "deb":
                yield {"URIs": words[1], "Suites": words[2], "Components": " ".join(words[3:])}


for entry in deb_entries():
    if "debian" not in entry.get("URIs", ""):
        continue
    print("Types: deb-src")
    for key in ("URIs", "Suites", "Components", "Signed-By"):
        if key in entry:
            print(f"{key}: {entry[key]}")
    print()
