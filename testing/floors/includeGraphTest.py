#!/usr/bin/env python3
"""The floors checker on small trees: each case writes a README table and a few sources and names
the includes the check must refuse."""
import os
import tempfile
import unittest

import includeGraph

TABLE = """# Tree

## Floors

| floor | folders | stands on |
|---|---|---|
| 1 | `platform/utils` | nothing |
| 2 | `libs/param`, `libs/transfer` | utils |
| 3 | `libs/qovlink` | public headers without a source |
| 4 | `libs/qovlink/docs` | param |
| 5 | `libs/qovlink/clients`, `src/mark/include/mark/markState.h` | docs |
| 6 | `app/canvas` | everything |
| 7 | `app/editor` | the canvas |

## Next
"""

CASES = [
    # (name, {path: text}, expected problems as (file, what the message names))
    ("down a floor passes",
     {"libs/param/src/pen.cpp": '#include "utils/log.h"\n',
      "platform/utils/include/utils/log.h": ""},
     []),
    ("up a floor fails",
     {"platform/utils/src/log.cpp": '#include "param/pen.h"\n',
      "libs/param/include/param/pen.h": ""},
     [("platform/utils/src/log.cpp", "floor 2")]),
    ("sideways on one floor fails",
     {"libs/param/src/pen.cpp": '#include "transfer/udp.h"\n',
      "libs/transfer/include/transfer/udp.h": ""},
     [("libs/param/src/pen.cpp", "beside libs/param")]),
    ("inside one folder passes",
     {"app/editor/Scene.cpp": '#include "editor/DocView.h"\n', "app/editor/DocView.h": ""},
     []),
    ("a public header goes with its source's floor",
     {"libs/qovlink/docs/qovDoc.cpp": '#include "qovlink/qovClientMgr.h"\n',
      "libs/qovlink/include/qovlink/qovClientMgr.h": "",
      "libs/qovlink/clients/qovClientMgr.cpp": ""},
     [("libs/qovlink/docs/qovDoc.cpp", "libs/qovlink/clients")]),
    ("a header without a source stays in its own folder",
     {"libs/qovlink/docs/qovDoc.cpp": '#include "qovlink/qovError.h"\n',
      "libs/qovlink/include/qovlink/qovError.h": ""},
     []),
    ("a single file has its own floor",
     {"src/mark/include/mark/markState.h": '#include "qovlink/qovDoc.h"\n',
      "libs/qovlink/include/qovlink/qovDoc.h": "",
      "libs/qovlink/docs/qovDoc.cpp": ""},
     []),
    ("a commented-out include is no arrow",
     {"platform/utils/src/log.cpp": '/*\n#include "param/pen.h"\n*/\n',
      "libs/param/include/param/pen.h": ""},
     []),
    ("a header beside the file wins over a namesake elsewhere",
     {"libs/param/src/pen.cpp": '#include "log.h"\n', "libs/param/src/log.h": "",
      "app/editor/log.h": ""},
     []),
    ("a system header is no arrow",
     {"platform/utils/src/log.cpp": '#include <vector>\n#include "QString"\n'},
     []),
    ("app/: another folder's header named by its folder passes",
     {"app/editor/Scene.cpp": '#include "canvas/Item.h"\n', "app/canvas/Item.h": ""},
     []),
    ("app/: another folder's header by a bare name fails",
     {"app/editor/Scene.cpp": '#include "Item.h"\n', "app/canvas/Item.h": ""},
     [("app/editor/Scene.cpp", "write \"canvas/Item.h\"")]),
    ("a file outside the table fails",
     {"libs/unlisted/a.cpp": ""},
     [("libs/unlisted/a.cpp", "no folder")]),
]


class FloorsCheckTest(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                with open(os.path.join(root, "README.md"), "w") as f:
                    f.write(TABLE)
                for path, text in files.items():
                    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                    with open(os.path.join(root, path), "w") as f:
                        f.write(text)
                problems = includeGraph.check(root, os.path.join(root, "README.md"))
                self.assertEqual(len(problems), len(expected), problems)
                for problem, (path, words) in zip(sorted(problems), sorted(expected)):
                    self.assertTrue(problem.startswith(path), problem)
                    self.assertIn(words, problem)

    def test_table_rows_read_in_order(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "README.md")
            with open(path, "w") as f:
                f.write(TABLE)
            floors = includeGraph.read_floors(path)
        self.assertEqual([n for n, _ in floors], [1, 2, 3, 4, 5, 6, 7])
        self.assertEqual(floors[1][1], ["libs/param", "libs/transfer"])

    def test_table_out_of_order_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "README.md")
            with open(path, "w") as f:
                f.write(TABLE.replace("| 2 |", "| 7 |"))
            with self.assertRaises(SystemExit):
                includeGraph.read_floors(path)


if __name__ == "__main__":
    unittest.main()
