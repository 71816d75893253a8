"""The registered functions and their parameters, read from the typed signatures in their docstrings:
shared by the tests that drive every function of the module."""

import re
import types

import vemora


def registered():
    """(dotted name, function) of every function below vemora, in a fixed order."""
    found = []

    def walk(module):
        for name, value in sorted(vars(module).items()):
            if isinstance(value, types.ModuleType):
                walk(value)
            elif callable(value) and not isinstance(value, type):
                found.append((f"{module.__name__}.{name}", value))

    walk(vemora)
    return found


def split_top_level(text):
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch in "[(":
            depth += 1
        elif ch in "])":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += ch
    return parts + ([current.strip()] if current.strip() else [])


BASES = {
    "typing.SupportsFloat | typing.SupportsIndex": "real",
    "typing.SupportsInt | typing.SupportsIndex": "integer",
    'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[m, 1]"]': "vector",
    'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[m, n]"]': "matrix",
    'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[2, n]"]': "table",
}


def parameters(function):
    """(name, nesting depth of sequences, base kind) of each parameter, from the typed signature."""
    head = function.__doc__.split("\n", 1)[0]
    inner = re.fullmatch(r"\w+\((.*)\) -> .*", head).group(1)
    result = []
    for p in split_top_level(inner):
        name, kind = p.split(": ", 1)
        kind = kind.split(" = ", 1)[0]
        depth = 0
        while kind.startswith("collections.abc.Sequence["):
            kind, depth = kind[len("collections.abc.Sequence["):-1], depth + 1
        assert kind in BASES, f"{function.__name__}: no generator for {kind}"
        result.append((name, depth, BASES[kind]))
    return result


def axis_letters(name, depth, kind):
    """The shape suffix of an argument name (R_XZKK -> XZKK), when it matches the signature's nesting."""
    suffix = name.rsplit("_", 1)[-1] if "_" in name else ""
    wanted = depth + {"vector": 1, "matrix": 2}.get(kind, 0)
    return suffix if re.fullmatch(r"[XZKYE]+", suffix) and len(suffix) == wanted else ""
