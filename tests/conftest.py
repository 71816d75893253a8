import os
import re
import subprocess
import sys

import pytest


@pytest.fixture
def fresh_python():
    """Runs a snippet in a fresh interpreter (import state starts empty) and returns its stdout."""

    def run(code: str) -> str:
        result = subprocess.run(
            [sys.executable, "-c", code], capture_output=True, text=True, env=dict(os.environ), timeout=120
        )
        assert result.returncode == 0, result.stderr
        return result.stdout

    return run


@pytest.fixture
def check_registration():
    """Checks a submodule's docstring, its functions in registration order and each function's argument names."""

    def check(module, doc, functions):
        assert module.__doc__ == doc
        assert [name for name, value in vars(module).items() if callable(value)] == list(functions)
        for name, args in functions.items():
            fn = getattr(module, name)
            assert fn.__doc__.startswith(name + "(")
            assert re.findall(r"(\w+): ", fn.__doc__.split("\n", 1)[0]) == args  # names in the typed signature

    return check
