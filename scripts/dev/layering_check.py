#!/usr/bin/env python3
"""Reports, for a checkout of Quillmar Outline (run at its top or give the folder):

- every #include "..." that resolves neither from the top nor from the including file's folder;
- every include from a lower folder into a higher one, by the layers below (a folder not
  named takes the layer of its nearest named parent);
- every pair of folders that reach into each other, directly or round a cycle, whatever
  their layers.

Exit status 0 when there is nothing to report, 1 otherwise.

    python3 layering_check.py [TOP]
"""

import os
import re
import subprocess
import sys

# Lowest first. Folders of one layer may include each other, but not round a cycle.
LAYERS = [
    ['platform'],
    ['framework/objects', 'framework'],
    ['framework/helpers'],
    ['framework/colors'],
    ['framework/links'],
    ['framework/persistence'],
    ['framework/ui'],
    ['outline', 'colorschemes', 'settings', 'search', 'reports', 'images'],
    ['outline/ui', 'colorschemes/ui', 'settings/ui', 'search/ui', 'reports/ui', 'images/ui', 'startup',
     'resources'],
    ['mainwindow'],
    ['mainwindow/persistence'],
    ['mainwindow/references', 'mainwindow/sums'],
    ['mainwindow/commands'],
    ['app'],
    ['tests', 'bench', 'fuzz'],
]

SOURCE_EXT = ('.h', '.hpp', '.cpp', '.cc', '.c', '.inc')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def tree_files(top):
    out = subprocess.run(['git', '-C', top, 'ls-files', '-z', '--cached', '--others',
                          '--exclude-standard'], check=True, text=True,
                         stdout=subprocess.PIPE).stdout
    return sorted(f for f in set(out.split('\0'))
                  if f.endswith(SOURCE_EXT) and os.path.isfile(os.path.join(top, f)))


def layer_of(folder):
    best, rank = -1, None
    for i, names in enumerate(LAYERS):
        for name in names:
            if (folder == name or folder.startswith(name + '/')) and len(name) > best:
                best, rank = len(name), i
    return rank


def cycles(edges):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on, result, counter = {}, {}, [], set(), [], [0]
    nodes = sorted(set(edges) | {b for targets in edges.values() for b in targets})

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in nodes:
        if v not in index:
            visit(v)
    return result


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else '.'
    unresolved, upward = [], []
    edges, witness = {}, {}
    for f in tree_files(top):
        folder = os.path.dirname(f)
        with open(os.path.join(top, f), encoding='utf-8', errors='replace') as handle:
            names = INCLUDE.findall(handle.read())
        for name in names:
            if os.path.isfile(os.path.join(top, name)):
                target = name
            elif os.path.isfile(os.path.join(top, folder, name)):
                target = os.path.normpath(os.path.join(folder, name))
            else:
                unresolved.append('%s: #include "%s"' % (f, name))
                continue
            to = os.path.dirname(target)
            if to == folder:
                continue
            edges.setdefault(folder, set()).add(to)
            witness.setdefault((folder, to), '%s -> %s' % (f, target))
            a, b = layer_of(folder), layer_of(to)
            if a is not None and b is not None and b > a:
                upward.append('%s -> %s' % (f, target))
    loops = cycles(edges)
    for line in unresolved:
        print('unresolved: ' + line)
    for line in upward:
        print('upward: ' + line)
    for component in loops:
        inside = set(component)
        print('cycle: ' + ' <-> '.join(component))
        for (a, b), example in sorted(witness.items()):
            if a in inside and b in inside:
                print('    ' + example)
    unnamed = sorted({d for d in edges if layer_of(d) is None})
    for folder in unnamed:
        print('note: %s has no layer' % folder)
    if unresolved or upward or loops:
        print('%d unresolved, %d upward, %d cycles' % (len(unresolved), len(upward), len(loops)))
        return 1
    print('every include resolves and reaches only down')
    return 0


if __name__ == '__main__':
    sys.exit(main())
