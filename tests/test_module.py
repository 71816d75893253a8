import vemora


def test_module_docstring():
    assert vemora.__doc__ == "Statistical equilibrium (LTE and NLTE) calculation header-only library."
