#!/usr/bin/env python3
"""Copies C++ sources for a compiler without -fexec-charset=CP932 (clang 14).

Every non-ASCII character inside an ordinary string or character literal is
replaced by its Shift-JIS (code page 932) bytes written as octal escapes, so
the compiled program holds the same bytes as with g++ -fexec-charset=CP932.
Comments and everything else are copied as they are; lines keep their
numbers. A file is written only when its content changes.

Usage: cp932_literals.py SOURCE_ROOT OUTPUT_ROOT RELATIVE_PATH...
"""
import os
import sys


def escape(ch):
    return "".join("\\%03o" % b for b in ch.encode("cp932"))


def convert(text, where):
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(text[i:j])
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(text[i:j])
            i = j
        elif c in "\"'":
            # The prefix of the literal, if any: wide and Unicode literals keep
            # their characters.
            k = i
            while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
                k -= 1
            prefix = text[k:i]
            if prefix.endswith("R") and c == '"':
                raise SystemExit("%s: raw string literals are not handled" % where)
            if c == "'" and prefix and prefix[-1].isdigit():
                out.append(c)  # a digit separator
                i += 1
                continue
            narrow = prefix == ""
            out.append(c)
            i += 1
            while i < n and text[i] != c:
                if text[i] == "\\":
                    out.append(text[i:i + 2])
                    i += 2
                    continue
                if text[i] == "\n":
                    raise SystemExit("%s: unterminated literal" % where)
                if ord(text[i]) > 0x7F and narrow:
                    out.append(escape(text[i]))
                else:
                    out.append(text[i])
                i += 1
            out.append(c)
            i += 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def main():
    source, output = sys.argv[1], sys.argv[2]
    for relative in sys.argv[3:]:
        with open(os.path.join(source, relative), encoding="utf-8") as f:
            text = convert(f.read(), relative)
        target = os.path.join(output, relative)
        try:
            with open(target, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except FileNotFoundError:
            pass
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
