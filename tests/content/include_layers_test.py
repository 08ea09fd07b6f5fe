#!/usr/bin/env python3
"""The include-layer check against a small tree with the project's README:
it finds a file that includes a folder its row of the README's table does not
allow, also in a .inc file, and passes a tree that keeps to the table."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "tools" / "check-include-layers.py"


def run(files: dict) -> subprocess.CompletedProcess:
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        shutil.copy(ROOT / "README.md", root / "README.md")
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


class IncludeLayers(unittest.TestCase):
    def test_faults_are_found(self):
        cases = [
            ("script/ops.inc", '#include "app/ui/main_dlg.h"\n'),
            ("framework/a.cpp", '#include "resources/tables.h"\n'),
            ("resources/r.h", '#include "platform/ce_shell.h"\n'),
            ("platform/p.cpp", '#include "framework/settings.h"\n'),
            ("ciphers/c.h", '#include "geo/utm.h"\n'),
            ("ciphers/d.cpp", '#include "resources/tables.h"\n'),
        ]
        for name, text in cases:
            with self.subTest(name=name):
                result = run({name: text})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(name, result.stdout)

    def test_what_the_table_allows_passes(self):
        result = run({
            "framework/a.cpp": '#include "platform/ce_shell.h"\n#include "framework/b.h"\n',
            "geo/g.cpp": '#include "resources/tables.h"\n#include "ciphers/c.h"\n',
            "script/ops.inc": '#include "field/waypoints.h"\n',
            "app/main.cpp": '#include "script/script_check.h"\n#include "resources/tables.h"\n',
        })
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_the_project_keeps_to_its_table(self):
        result = subprocess.run([sys.executable, str(CHECK), str(ROOT)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
