#!/usr/bin/env python3
"""Regroups the folders of a checkout of Quillmar Outline (run at its top, clean tree).

1. framework/ by what it holds: one folder and one CMake library each, lowest first
       objects <- helpers <- colors <- links <- persistence
   quill_framework stays as the name of all five (an INTERFACE library), framework/ui/ stays.
   framework's tests move along into tests/framework/<folder>/.
2. The program entry on top: app/main.cpp and everything in startup/ui/ go to app/
   (library quill_app, which replaces quill_startup_ui; the program is build/app/quillmar),
   and the program's installation (startup/desktop/) goes with it to app/desktop/.

Moves go through `git mv` by the table below; then every #include and every path in the
tree's text files (CMake, scripts, README, comments), known to this script or not, is
rewritten. Fails loudly on a framework unit the table does not place, on a CMake text it
cannot find, and on an #include that does not resolve afterwards.

    python3 scripts/dev/regroup_folders.py                        apply
    python3 scripts/dev/regroup_folders.py --dry-run              print the moves only
    python3 scripts/dev/regroup_folders.py --place UNIT=FOLDER    also place a framework unit the table lacks
                                            (repeatable; e.g. --place image_store=persistence)
"""

import os
import re
import subprocess
import sys

# ---- the table -------------------------------------------------------------------------

# Folder of every framework unit (a unit = its .h and/or .cpp), lowest folder first.
FRAMEWORK = {
    # The object core: plugs, transactions and manager, typed properties with their value
    # conversions (text forms, dates, enumerations), entities, class handlers, the loading
    # sequence and the persistence operations of the core's own classes.
    'objects': """class_handlers date_time entities enumerations foundation framework_texts
                  handler_list harness_export loading_sequence manager manager_utilities
                  model_parts owning_list plugs properties scheme_operations text_forms
                  transactions""",
    # Class-method helpers, form places and the program version.
    'helpers': 'class_methods form_places version',
    # The run-time colour schemes and how a node's colours resolve against them.
    'colors': 'color_schemes node_colors',
    # Harness links and brackets, selection, mirroring, harness families and their layout
    # tables, a link's view state and settings (its custom colours and override mode
    # among them), containers, the framework's globals.
    'links': """links link_selection link_mirroring harnesses harness_layout view_state
                view_settings win_containers tree_layout search_scope node_text custom_colors
                color_override framework_globals""",
    # The document files: XML documents, file operations, harness files, single-file
    # documents, saving a copy of a pair.
    'persistence': 'xml_documents document_files harness_files single_file_documents save_copy_guard',
}
ORDER = ['objects', 'helpers', 'colors', 'links', 'persistence']

# framework's tests go with their unit (x_test.cpp with x); these test units of their own.
TEST_FOLDER = {'node_display': 'links'}

# What the lowest library links; each higher one links the one below it.
OBJECTS_DEPS = ('quill_core quill_rtf quill_xml quill_shell quill_graphics quill_regex '
                'Qt6::Core Qt6::Gui')

DESCRIPTION = {
    'objects': 'The object core: plugs, transactions, manager, properties, entities.',
    'helpers': 'Class-method helpers, form places, the program version.',
    'colors': 'Run-time colour schemes and node colours.',
    'links': 'Harness links, harness families, view state and settings, containers.',
    'persistence': 'The document files: XML documents, harness files, single-file documents.',
}

SOURCE_EXT = ('.h', '.hpp', '.cpp', '.cc', '.c', '.inc')
TEXT_EXT = SOURCE_EXT + ('.txt', '.cmake', '.sh', '.md', '.py', '.qrc', '.in', '.yml',
                         '.yaml', '.json', '.supp', '')


def die(message):
    sys.stderr.write('regroup_folders.py: ' + message + '\n')
    sys.exit(1)


def git(*args, capture=False):
    result = subprocess.run(['git', *args], check=False, text=True,
                            stdout=subprocess.PIPE if capture else None)
    if result.returncode != 0:
        die('git %s failed' % ' '.join(args))
    return result.stdout if capture else ''


def tree_files():
    """Files git tracks and the untracked ones it does not ignore."""
    out = git('ls-files', '-z', '--cached', '--others', '--exclude-standard', capture=True)
    return sorted(f for f in set(out.split('\0')) if f and os.path.isfile(f))


# ---- the moves -------------------------------------------------------------------------

def framework_moves(files):
    unit_folder = {}
    for folder, units in FRAMEWORK.items():
        for unit in units.split():
            unit_folder[unit] = folder
    moves, unknown = {}, []
    for f in files:
        if os.path.dirname(f) != 'framework' or not f.endswith(SOURCE_EXT):
            continue
        stem = os.path.splitext(os.path.basename(f))[0]
        if stem not in unit_folder:
            unknown.append(f)
            continue
        moves[f] = 'framework/%s/%s' % (unit_folder[stem], os.path.basename(f))
    if unknown:
        die('the table places no folder for: %s (add them to FRAMEWORK)' % ', '.join(unknown))
    # framework's tests follow their unit; tests of no unit stay where they are.
    for f in files:
        if os.path.dirname(f) != 'tests/framework' or not f.endswith(SOURCE_EXT):
            continue
        stem = re.sub(r'_test$', '', os.path.splitext(os.path.basename(f))[0])
        folder = unit_folder.get(stem, TEST_FOLDER.get(stem))
        if folder:
            moves[f] = 'tests/framework/%s/%s' % (folder, os.path.basename(f))
    return moves


def app_moves(files):
    moves = {'app/main.cpp': 'app/main.cpp'}
    for f in files:
        if f.startswith('startup/ui/') and os.path.basename(f) != 'CMakeLists.txt':
            moves[f] = 'app/' + f[len('startup/ui/'):]
        if f.startswith('startup/desktop/'):
            moves[f] = 'app/desktop/' + f[len('startup/desktop/'):]
    for f in moves:
        if f not in files:
            die('%s is missing: is this a checkout of main before the move?' % f)
    return moves


def apply_moves(moves):
    for old, new in sorted(moves.items()):
        os.makedirs(os.path.dirname(new), exist_ok=True)
        if os.path.exists(new):
            die('%s exists already' % new)
        tracked = subprocess.run(['git', 'ls-files', '--error-unmatch', old],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
        if tracked:
            git('mv', old, new)
        else:
            os.rename(old, new)


# ---- rewriting paths -------------------------------------------------------------------

def path_pattern(paths):
    alternatives = '|'.join(re.escape(p) for p in sorted(paths, key=len, reverse=True))
    # Not inside a longer path ("tests/framework/x" is no "framework/x"), but after "${...}/".
    return re.compile(r'(?<![\w.-])(?<![\w.-]/)(%s)(?![\w/-]|\.\w)' % alternatives)


def sort_include_runs(text, before):
    """Sorts each run of quoted #include lines that was sorted before the rewrite."""
    lines = text.split('\n')
    old_lines = before.split('\n')
    if len(lines) != len(old_lines):
        return text
    include = re.compile(r'#include "[^"]+"\s*$')
    i = 0
    while i < len(lines):
        if not include.match(lines[i]):
            i += 1
            continue
        j = i
        while j < len(lines) and include.match(lines[j]):
            j += 1
        if old_lines[i:j] == sorted(old_lines[i:j]) and j - i > 1:
            lines[i:j] = sorted(lines[i:j])
        i = j
    return '\n'.join(lines)


def rewrite_paths(files, moves, renames):
    pattern = path_pattern(moves)
    target = re.compile(r'\b(%s)\b' % '|'.join(re.escape(t) for t in renames))
    for f in files:
        if not f.endswith(TEXT_EXT) or not os.path.isfile(f):
            continue
        if os.path.splitext(f)[1] == '' and not f.startswith(('scripts/', '.ci/')):
            continue
        try:
            with open(f, encoding='utf-8') as handle:
                text = handle.read()
        except UnicodeDecodeError:
            continue
        new = pattern.sub(lambda m: moves[m.group(1)], text)
        if f.endswith(('CMakeLists.txt', '.cmake')):
            new = target.sub(lambda m: renames[m.group(1)], new)
        if f.endswith(SOURCE_EXT) and new != text:
            new = sort_include_runs(new, text)
        if new != text:
            with open(f, 'w', encoding='utf-8') as handle:
                handle.write(new)


# ---- CMake -----------------------------------------------------------------------------

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as handle:
        handle.write(text)
    git('add', path)


def read(path):
    with open(path, encoding='utf-8') as handle:
        return handle.read()


def replace_once(path, pattern, replacement, what):
    text = read(path)
    new, count = re.subn(pattern, replacement, text, count=1, flags=re.M)
    if count != 1:
        die('%s: cannot find %s' % (path, what))
    with open(path, 'w', encoding='utf-8') as handle:
        handle.write(new)


def framework_cmake():
    old = read('framework/CMakeLists.txt')
    m = re.search(r'quill_library\(quill_framework DEPS ([^)]*)\)', old)
    if not m:
        die('framework/CMakeLists.txt: cannot find the quill_framework library')
    deps = m.group(1).split()
    extra = [d for d in deps if d not in OBJECTS_DEPS.split()]
    below = None
    for folder in ORDER:
        name = 'quill_framework_' + folder
        links = (OBJECTS_DEPS + (' ' + ' '.join(extra) if extra else '')) if below is None else below
        write('framework/%s/CMakeLists.txt' % folder,
              '# %s\nquill_library(%s DEPS %s)\n' % (DESCRIPTION[folder], name, links))
        below = name
    rest = old[m.end():].lstrip('\n')
    write('framework/CMakeLists.txt',
          '# The framework core, one library a folder, each linking the one below it:\n'
          '# %s. quill_framework is all of them.\n' % ' <- '.join(ORDER)
          + ''.join('add_subdirectory(%s)\n' % folder for folder in ORDER)
          + 'add_library(quill_framework INTERFACE)\n'
          + 'target_link_libraries(quill_framework INTERFACE %s)\n' % below
          + rest)


def tests_cmake():
    path = 'tests/framework/CMakeLists.txt'
    globs = ''.join('\n     ${CMAKE_CURRENT_SOURCE_DIR}/%s*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/%s*.h'
                    % (d, d) for d in [''] + [f + '/' for f in ORDER])
    replace_once(path, r'^quill_test\(framework_tests DEPS',
                 '# One executable for the framework core; its tests sit in the folders of their units.\n'
                 'file(GLOB framework_test_sources CONFIGURE_DEPENDS%s)\n'
                 'quill_test(framework_tests SOURCES ${framework_test_sources} DEPS' % globs.replace('\\', '\\\\'),
                 'the framework_tests executable')


def app_cmake():
    ui = read('startup/ui/CMakeLists.txt')
    m = re.search(r'quill_library\(quill_startup_ui DEPS ([^)]*)\)', ui)
    if not m:
        die('startup/ui/CMakeLists.txt: cannot find the quill_startup_ui library')
    git('rm', '-q', 'startup/ui/CMakeLists.txt')
    write('app/CMakeLists.txt',
          '# The program: what starts it and creates its windows, above every subsystem.\n'
          'file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp '
          '${CMAKE_CURRENT_SOURCE_DIR}/*.h)\n'
          'list(REMOVE_ITEM app_sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)\n'
          'quill_library(quill_app SOURCES ${app_sources}\n  DEPS %s)\n\n'
          'add_executable(quillmar main.cpp)\n'
          'target_link_libraries(quillmar PRIVATE quill_app)\n\n'
          'add_subdirectory(desktop)\n' % m.group(1))
    path = 'startup/CMakeLists.txt'
    replace_once(path, r'^# The start-up\'s own library \(everything here but the entry\), its windows and the program\.\n',
                 '# The start-up\'s own library; the program itself is in app/.\n', 'the opening comment')
    replace_once(path, r'^list\(REMOVE_ITEM startup_sources \$\{CMAKE_CURRENT_SOURCE_DIR\}/main\.cpp\)\n', '',
                 'the removal of main.cpp')
    replace_once(path, r'^add_subdirectory\(ui\)\n\n?', '', 'add_subdirectory(ui)')
    replace_once(path, r'\n*^add_subdirectory\(desktop\)\n', '\n', 'add_subdirectory(desktop)')
    replace_once(path, r'^add_executable\(quillmar main\.cpp\)\n(target_link_libraries\(quillmar [^)]*\)\n)\n?', '',
                 'the quillmar executable')
    text = read(path).rstrip('\n') + '\n'
    with open(path, 'w', encoding='utf-8') as handle:
        handle.write(text)
    replace_once('CMakeLists.txt', r'^(foreach\(dir platform framework [^)]*\bstartup)\b', r'\1 app',
                 'the list of subsystem folders')


# ---- check -----------------------------------------------------------------------------

def check_includes(files):
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    bad = []
    for f in files:
        if not f.endswith(SOURCE_EXT) or not os.path.isfile(f):
            continue
        for name in include.findall(read(f)):
            if not (os.path.isfile(name) or os.path.isfile(os.path.join(os.path.dirname(f), name))):
                bad.append('%s: #include "%s"' % (f, name))
    if bad:
        die('includes that resolve nowhere:\n  ' + '\n  '.join(bad))


def main():
    args = sys.argv[1:]
    dry = '--dry-run' in args
    for i, arg in enumerate(args):
        if arg == '--place' and i + 1 < len(args):
            unit, _, folder = args[i + 1].partition('=')
            if folder not in FRAMEWORK:
                die('--place %s: the folders are %s' % (args[i + 1], ', '.join(ORDER)))
            FRAMEWORK[folder] += ' ' + unit
    if not os.path.isfile('framework/CMakeLists.txt') or not os.path.isdir('.git') and not os.path.isfile('.git'):
        die('run at the top of a checkout')
    if os.path.isdir('framework/objects') or os.path.isdir('app'):
        die('the layout is moved already')
    files = tree_files()
    moves = framework_moves(files)
    moves.update(app_moves(files))
    if dry:
        for old, new in sorted(moves.items()):
            print('%s -> %s' % (old, new))
        return
    apply_moves(moves)
    # Paths in text: the files moved, plus the program's place in the build folder.
    paths = dict(moves)
    paths['build/app/quillmar'] = 'build/app/quillmar'
    renames = {'quill_startup_ui': 'quill_app'}
    framework_cmake()
    tests_cmake()
    app_cmake()
    files = tree_files()
    rewrite_paths(files, paths, renames)
    check_includes(tree_files())
    git('add', '-A', '.')
    print('regroup_folders.py: %d files moved' % len(moves))


if __name__ == '__main__':
    main()
