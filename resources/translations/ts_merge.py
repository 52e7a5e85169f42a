#!/usr/bin/env python3
"""Merges texts into the seven translation files.

Usage: ts_merge.py TEXTS.json [...]
TEXTS.json: {"Context": {"source text": {"de": "...", "en": "...", "es": "...",
"fr": "...", "it": "...", "pt": "...", "ja": "..."}}}
Existing entries with the same context and source are replaced; contexts and
messages stay sorted, so additions from several places merge cleanly.
"""
import json
import os
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
CODES = {"de": "de_DE", "en": "en_US", "es": "es_ES", "fr": "fr_FR",
         "it": "it_IT", "pt": "pt_PT", "ja": "ja_JP"}


def load(code):
    path = os.path.join(HERE, "language_%s.ts" % code)
    contexts = {}
    if os.path.exists(path):
        root = ET.parse(path).getroot()
        for ctx in root.findall("context"):
            name = ctx.findtext("name")
            msgs = contexts.setdefault(name, {})
            for m in ctx.findall("message"):
                msgs[m.findtext("source")] = m.findtext("translation") or ""
    return path, contexts


def esc(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&apos;"))


def save(path, code, contexts):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
           '<TS version="2.1" language="%s" sourcelanguage="en_US">' % CODES[code]]
    for name in sorted(contexts):
        out.append("<context>")
        out.append("    <name>%s</name>" % esc(name))
        for source in sorted(contexts[name]):
            out.append("    <message>")
            out.append("        <source>%s</source>" % esc(source))
            out.append("        <translation>%s</translation>" % esc(contexts[name][source]))
            out.append("    </message>")
        out.append("</context>")
    out.append("</TS>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    texts = {}
    for arg in sys.argv[1:]:
        with open(arg, encoding="utf-8") as f:
            for ctx, msgs in json.load(f).items():
                texts.setdefault(ctx, {}).update(msgs)
    for code in CODES:
        path, contexts = load(code)
        for ctx, msgs in texts.items():
            for source, per_lang in msgs.items():
                if code not in per_lang:
                    sys.exit("missing %s translation of %r in %s" % (code, source, ctx))
                contexts.setdefault(ctx, {})[source] = per_lang[code]
        save(path, code, contexts)


if __name__ == "__main__":
    main()
