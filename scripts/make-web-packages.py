#!/usr/bin/env python3
"""Packs the desktop build's asset tree into the page's packages, and lists them.

make-web-packages.py --assets DIR --www DIR --first web/first-package.txt --oggenc PATH
                     [--skip-scenes DIR] [--work DIR]

- "first": the files web/first-package.txt names (the loading screen, the main menu and
  the level selection), downloaded before the game starts;
- one package for each campaign scene with a landscape of its own (models/NAME.glb and
  terrain/NAME.height, and every file no scene but this one names): fetched when the level
  selection shows that mission, or when it is picked;
- "game": everything else, which every mission needs.
The sounds go in as Ogg Vorbis (oggenc; the encoded copies are kept in --work and made
again only when their WAV changes). A package is its files one after another; the list,
www/packages.json, says where each file lies and which packages each scene needs.
Fixture scenes (--skip-scenes, the tests' own) and terrain/Fixtures are left out.
So is the desktop's fallback font for Chinese, Japanese and Korean (3.4 MB).
"""
import argparse
import fnmatch
import hashlib
import json
import os
import re
import subprocess
import sys

FIRST = "first"
GAME = "game"


def read_first_list(path):
    patterns, scenes = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("scenes:"):
                scenes += line[len("scenes:"):].split()
            else:
                patterns.append(line)
    return patterns, scenes


def asset_files(root, skip_scenes):
    files = []
    for d, dirs, names in os.walk(root):
        dirs.sort()
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(d, name), root).replace(os.sep, "/")
            if rel.startswith("terrain/Fixtures/"):
                continue
            # The fallback font for Chinese, Japanese and Korean is 3.4 MB, more than the
            # whole first download may be: the page draws those characters as boxes.
            if rel.startswith("fonts/") and "DroidSansFallback" in name:
                continue
            if rel.startswith("scenes/") and name in skip_scenes:
                continue
            files.append(rel)
    return files


def matches(rel, pattern):
    # * within one folder only: the first package names its folders.
    return rel.count("/") == pattern.count("/") and fnmatch.fnmatchcase(rel, pattern)


def names_in(text):
    """The strings of a scene file (asset paths, object names...), escapes and all."""
    return set(re.findall(r'"((?:[^"\\]|\\.)*)"', text))


def own_files(root, files, scene):
    """The files of the campaign scene `scene` that nothing else names: its landscape, its
    height field and the pieces only its file refers to."""
    own = [f for f in (f"models/{scene}.glb", f"terrain/{scene}.height") if f in files]
    if not own:
        return []
    # What names a file: the scenes, and the kits and templates the players' own missions
    # are built from (keyed by their path, so no scene's name).
    names = {}
    for f in files:
        if f.endswith(".json") and f.startswith(("scenes/", "recipes/", "templates/")):
            key = f[len("scenes/"):-5] if f.startswith("scenes/") else f
            with open(os.path.join(root, f), encoding="utf-8", errors="replace") as s:
                names[key] = names_in(s.read())
    mine = names.get(scene, set())
    others = set().union(*(v for k, v in names.items() if k != scene)) if len(names) > 1 else set()
    for f in files:
        if not f.startswith("models/") or f in own:
            continue
        stem = f[len("models/"):-len(".glb")]
        if stem in mine and stem not in others:
            own.append(f)
    return own


def encoded_sound(src, work, oggenc):
    """The Ogg Vorbis copy of a WAV file, made once per content."""
    with open(src, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()[:20]
    out = os.path.join(work, digest + ".ogg")
    if not os.path.isfile(out):
        tmp = out + ".tmp"
        r = subprocess.run([oggenc, "-Q", "-q", "3", "-o", tmp, src], capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit(f"make-web-packages: oggenc failed on {src}: {r.stderr.strip()}")
        os.replace(tmp, out)
    return out


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path + ".new", "wb") as f:
        f.write(data)
    os.replace(path + ".new", path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--www", required=True)
    ap.add_argument("--first", required=True)
    ap.add_argument("--oggenc", required=True)
    ap.add_argument("--skip-scenes", default=None, help="a folder of scene files the page leaves out")
    ap.add_argument("--work", default=None, help="where the encoded sounds are kept")
    args = ap.parse_args()
    root = args.assets
    skip = set(os.listdir(args.skip_scenes)) if args.skip_scenes and os.path.isdir(args.skip_scenes) else set()
    files = asset_files(root, skip)
    patterns, first_scenes = read_first_list(args.first)
    for p in patterns:
        if not any(matches(f, p) for f in files):
            sys.exit(f"make-web-packages: {args.first}: {p} names no file of {root}")

    packages = {FIRST: [], GAME: []}
    owner = {}
    for f in files:
        if any(matches(f, p) for p in patterns):
            owner[f] = FIRST
    scenes = sorted(f[len("scenes/"):-5] for f in files if f.startswith("scenes/") and f.endswith(".json"))
    scene_packages = {}
    for scene in scenes:
        if scene in first_scenes:
            scene_packages[scene] = []
            continue
        own = [f for f in own_files(root, files, scene) if f not in owner]
        for f in own:
            owner[f] = scene
        scene_packages[scene] = [GAME, scene] if own else [GAME]
        if own:
            packages[scene] = []
    for f in files:
        packages[owner.get(f, GAME)].append(f)

    work = args.work or os.path.join(args.www, "..", "sounds-ogg")
    os.makedirs(work, exist_ok=True)
    os.makedirs(os.path.join(args.www, "packages"), exist_ok=True)
    listing = {"first": FIRST, "packages": {}, "scenes": scene_packages}
    for name, members in packages.items():
        blob = bytearray()
        index = []
        for f in members:
            src, path = os.path.join(root, f), f
            if f.endswith(".wav") and f.startswith("sounds/"):
                src, path = encoded_sound(src, work, args.oggenc), f[:-4] + ".ogg"
            with open(src, "rb") as s:
                data = s.read()
            index.append([path, len(blob), len(data)])
            blob += data
        file = f"packages/{name}.data"
        write_if_changed(os.path.join(args.www, file), bytes(blob))
        listing["packages"][name] = {"file": file, "bytes": len(blob),
                                     "hash": hashlib.sha256(blob).hexdigest()[:16], "files": index}
    # Packages of scenes that went away since the last build.
    for old in os.listdir(os.path.join(args.www, "packages")):
        if old.endswith(".data") and old[:-5] not in packages:
            os.remove(os.path.join(args.www, "packages", old))
    write_if_changed(os.path.join(args.www, "packages.json"),
                     json.dumps(listing, indent=1, sort_keys=True).encode("utf-8"))
    sizes = ", ".join(f"{n} {listing['packages'][n]['bytes'] / 1e6:.2f} MB" for n in packages)
    print(f"make-web-packages: {sizes}")


if __name__ == "__main__":
    main()
