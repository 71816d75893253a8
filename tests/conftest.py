import subprocess
import sys
import os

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
