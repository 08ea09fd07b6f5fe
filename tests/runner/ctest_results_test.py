#!/usr/bin/env python3
"""tools/ctest-results.py on the JUnit files of real CTest runs of a small
project: only a test that failed without a line of its own is run again, and
the closing line counts the second result and names every test run twice."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
RESULTS = ROOT / "tools" / "ctest-results.py"

# name -> shell command; each test's name says how it ends.
TESTS = {
    "passes": "echo '[ STARTED  ] 3 tests to run'",
    "ends_silently": "exit 3",
    "fails_a_check": "echo '[ STARTED  ] 1 tests to run'; echo 'Expected equality'; exit 1",
    "crashes_in_a_case": "echo '[ STARTED  ] 2 tests to run'; kill -SEGV $$",
    "only_wine_speaks": "echo 'wine: Unhandled page fault' >&2; echo '0024:err:module:foo' >&2; exit 5",
    "hangs_silently": "sleep 30",
    "skips": "exit 77",
}


def ctest_run(folder: pathlib.Path, tests: dict, junit: pathlib.Path) -> None:
    folder.mkdir()
    lines = ["cmake_minimum_required(VERSION 3.25)", "project(runner NONE)", "enable_testing()"]
    for name, command in tests.items():
        lines.append(f'add_test(NAME {name} COMMAND sh -c "{command}")')
    lines.append("set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)" if "skips" in tests else "")
    lines.append("set_tests_properties(hangs_silently PROPERTIES TIMEOUT 1)" if "hangs_silently" in tests else "")
    (folder / "CMakeLists.txt").write_text("\n".join(lines) + "\n")
    subprocess.run(["cmake", "-S", folder, "-B", folder / "b"], check=True, capture_output=True)
    subprocess.run(["ctest", "--test-dir", folder / "b", "-j4", "--output-junit", junit], capture_output=True)


def results(*args) -> subprocess.CompletedProcess:
    return subprocess.run([sys.executable, RESULTS, *map(str, args)], capture_output=True, text=True)


class CTestResults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.dir = pathlib.Path(cls.folder.name)
        cls.first = cls.dir / "first.xml"
        ctest_run(cls.dir / "first", TESTS, cls.first)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_only_a_silent_end_is_run_again(self):
        got = results("early-ends", self.first)
        self.assertEqual(got.returncode, 0, got.stderr)
        self.assertEqual(sorted(got.stdout.split()), ["ends_silently", "hangs_silently", "only_wine_speaks"])

    def test_closing_line_of_one_run(self):
        got = results("summary", self.first)
        self.assertEqual(got.stdout, "tests: 1 passed, 5 failed, 1 skipped\n")
        self.assertEqual(got.returncode, 1)

    def test_second_run_counts_and_is_named(self):
        second = self.dir / "second.xml"
        ctest_run(self.dir / "second", {"ends_silently": "echo '[ STARTED  ] 1 tests to run'",
                                        "only_wine_speaks": "echo '[ STARTED  ] 1 tests to run'; exit 1"}, second)
        got = results("summary", "--retried", second, self.first)
        self.assertEqual(got.stdout, "tests: 2 passed, 4 failed, 1 skipped "
                                     "(run twice after an early end under Wine: ends_silently, only_wine_speaks)\n")
        self.assertEqual(got.returncode, 1)

    def test_all_passed_over_several_files(self):
        one, two = self.dir / "one.xml", self.dir / "two.xml"
        ctest_run(self.dir / "one", {"a": "true", "b": "true"}, one)
        ctest_run(self.dir / "two", {"c": "true"}, two)
        got = results("summary", one, two)
        self.assertEqual((got.stdout, got.returncode), ("tests: 3 passed, 0 failed\n", 0))


if __name__ == "__main__":
    unittest.main()
