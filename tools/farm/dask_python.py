"""Debian's python3-distributed serves Debian's own /usr/bin/python3, which may not be the
python3 first on PATH: a farm script started by another Python starts again under Debian's."""
import os
import sys

DEBIAN_PYTHON = "/usr/bin/python3"


def ensure_dask():
    try:
        import distributed  # noqa: F401
        return
    except ImportError:
        pass
    if (os.access(DEBIAN_PYTHON, os.X_OK) and os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON)
            and not os.environ.get("SUGARY_FARM_RESTARTED")):
        os.environ["SUGARY_FARM_RESTARTED"] = "1"
        flags = ["-B"] if sys.flags.dont_write_bytecode else []
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, *flags, os.path.abspath(sys.argv[0]), *sys.argv[1:]])
    sys.exit("farm: Dask is missing: install Debian's python3-distributed (bash scripts/setup.sh does) "
             f"and run the farm with {DEBIAN_PYTHON}")
