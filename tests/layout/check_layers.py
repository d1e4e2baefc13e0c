#!/usr/bin/env python3
"""Checks the production folders against the layer table.

Every quoted #include of a file in a layer must name a header of its own layer or of a
layer the table lets it reach, and every project library a layer's CMakeLists.txt links
must be one of those layers' libraries. Each offence is printed as "file:line: ..." and
the exit code is 1 when there was one.

    check_layers.py TABLE ROOT     check the tree under ROOT
    check_layers.py --self-test TABLE SCRATCH
                                   write small trees under SCRATCH, with right and wrong
                                   includes, and show the check tells them apart
"""

import os
import re
import shutil
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LIBRARY = re.compile(r'etch_subsystem_library\(\s*(\S+)')
DEPS = re.compile(r'\bDEPS\b([^)]*)\)', re.S)
SOURCES = ('.h', '.hpp', '.c', '.cpp')


class TableError(Exception):
    pass


def read_table(path):
    """The layers in table order and, for each, every layer it may include."""
    order, reach = [], {}
    with open(path, encoding='utf-8') as f:
        for number, text in enumerate(f, 1):
            text = text.split('#', 1)[0].strip()
            if not text:
                continue
            if ':' not in text:
                raise TableError(f'{path}:{number}: a layer line is "folder: uses..."')
            name, uses = text.split(':', 1)
            name = name.strip().strip('/')
            if name in reach:
                raise TableError(f'{path}:{number}: {name} is listed twice')
            allowed = {name}
            for use in uses.split():
                use = use.strip('/')
                if use not in reach:
                    raise TableError(f'{path}:{number}: {name} uses {use}, which is not listed above it')
                allowed |= reach[use]
            order.append(name)
            reach[name] = allowed
    return order, reach


def layer_of(path, layers):
    """The layer a path (relative to the root, with '/') lies in: the longest folder."""
    best = None
    for layer in layers:
        if (path + '/').startswith(layer + '/') and (best is None or len(layer) > len(best)):
            best = layer
    return best


def production_files(root, layers):
    tops = sorted({layer.split('/')[0] for layer in layers})
    for top in tops:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def check_includes(root, order, reach, out):
    faults = 0
    tops = {layer.split('/')[0] for layer in order}
    folders = {entry for entry in os.listdir(root) if os.path.isdir(os.path.join(root, entry))}
    for rel in production_files(root, order):
        owner = layer_of(os.path.dirname(rel), order)
        with open(os.path.join(root, rel), encoding='utf-8', errors='replace') as f:
            for number, text in enumerate(f, 1):
                m = INCLUDE.match(text)
                if not m or '/' not in m.group(1):
                    continue
                target = m.group(1)
                first = target.split('/')[0]
                if first not in tops and first not in folders:
                    continue  # not one of ours
                wanted = layer_of(os.path.dirname(target), order)
                if wanted is None:
                    out.append(f'{rel}:{number}: {owner} includes "{target}", which is in no layer')
                elif wanted not in reach[owner]:
                    out.append(f'{rel}:{number}: {owner} includes "{target}" of {wanted}, '
                               f'which is not below it in the layer table')
                else:
                    continue
                faults += 1
    return faults


def check_links(root, order, reach, out):
    """Each layer's library links only the libraries of layers it may use."""
    libraries, deps = {}, {}
    for layer in order:
        path = os.path.join(root, layer, 'CMakeLists.txt')
        if not os.path.exists(path):
            continue
        with open(path, encoding='utf-8') as f:
            text = f.read()
        m = LIBRARY.search(text)
        if m:
            libraries[m.group(1)] = layer
            d = DEPS.search(text, m.end())
            deps[layer] = d.group(1).split() if d else []
    faults = 0
    for layer, names in deps.items():
        for name in names:
            used = libraries.get(name)
            if used is not None and used not in reach[layer]:
                out.append(f'{layer}/CMakeLists.txt: {layer} links {name} of {used}, '
                           f'which is not below it in the layer table')
                faults += 1
    return faults


def check(table, root):
    out = []
    try:
        order, reach = read_table(table)
    except TableError as e:
        return 1, [str(e)]
    faults = check_includes(root, order, reach, out) + check_links(root, order, reach, out)
    return (1 if faults else 0), out


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def self_test(table, scratch):
    """The check on small trees: which lines it names, and that a sound tree passes."""
    failures = []
    shutil.rmtree(scratch, ignore_errors=True)
    # (file, its text, the offences expected: line numbers)
    cases = [
        ('model/probe.cpp',
         '#include "model/probe.h"\n#include "shell/etchel_app.h"\n#include "kernel/geo_pt.h"\n'
         '#include "shell/settings/cad_settings.h"\n#include "shell/widgets/base_dialog.h"\n', [2, 5]),
        ('dxf/probe.cpp', '#include "dxf/dxf_file.h"\n#include "model/database.h"\n', [2]),
        ('dxf/adapter/probe.cpp', '#include "dxf/dxf_file.h"\n#include "model/database.h"\n', []),
        ('shell/settings/probe.cpp',
         '#include "shell/settings/probe.h"\n#include "shell/etchel_app.h"\n#include "model/layer.h"\n', [2, 3]),
        ('kernel/probe.cpp', '#include "kernel/geo_pt.h"\n  #  include "platform/dc.h"\n#include <QWidget>\n', [2]),
        ('editor/probe.cpp', '#include "tests/editor/task_host_support.h"\n#include "cam/nc_job.h"\n', [1]),
        ('shell/probe.cpp', '#include "editor/task_view.h"\n#include "cam/ui/sheet.h"\n#include "dxf/dxf_file.h"\n', []),
    ]
    root = os.path.join(scratch, 'wrong')
    for name, text, _ in cases:
        write(os.path.join(root, name), text)
    os.makedirs(os.path.join(root, 'tests'), exist_ok=True)
    run = subprocess.run([sys.executable, __file__, table, root], capture_output=True, text=True)
    named = set()
    for line in run.stdout.splitlines():
        m = re.match(r'^(\S+?):(\d+): ', line)
        if m:
            named.add((m.group(1), int(m.group(2))))
    expected = {(name, n) for name, _, lines in cases for n in lines}
    if run.returncode != 1:
        failures.append(f'the tree with wrong includes gave exit code {run.returncode}, not 1')
    for miss in sorted(expected - named):
        failures.append(f'{miss[0]}:{miss[1]} is a wrong include that was not named')
    for extra in sorted(named - expected):
        failures.append(f'{extra[0]}:{extra[1]} was named but is allowed')

    # A library linking upwards is named by its CMakeLists.txt.
    links = os.path.join(scratch, 'links')
    write(os.path.join(links, 'model/CMakeLists.txt'),
          'etch_subsystem_library(etch_model STATIC DEPS etch_kernel etch_dxf)\n')
    write(os.path.join(links, 'dxf/CMakeLists.txt'), 'etch_subsystem_library(etch_dxf STATIC DEPS etch_kernel)\n')
    write(os.path.join(links, 'kernel/CMakeLists.txt'), 'etch_subsystem_library(etch_kernel STATIC)\n')
    run = subprocess.run([sys.executable, __file__, table, links], capture_output=True, text=True)
    if run.returncode != 1 or 'model links etch_dxf of dxf' not in run.stdout:
        failures.append('model linking the DXF library was not named:\n' + run.stdout)

    # A table whose layer uses one below it is refused.
    bad_table = os.path.join(scratch, 'bad_layers.txt')
    write(bad_table, 'kernel:\nmodel: kernel shell\nshell: model\n')
    run = subprocess.run([sys.executable, __file__, bad_table, links], capture_output=True, text=True)
    if run.returncode != 1 or 'model uses shell, which is not listed above it' not in run.stdout:
        failures.append('a table with a cycle was not refused:\n' + run.stdout)

    # The sound part of the tree alone passes.
    sound = os.path.join(scratch, 'sound')
    for name, text, lines in cases:
        kept = [t for n, t in enumerate(text.splitlines(), 1) if n not in lines]
        write(os.path.join(sound, name), '\n'.join(kept) + '\n')
    run = subprocess.run([sys.executable, __file__, table, sound], capture_output=True, text=True)
    if run.returncode != 0:
        failures.append('the tree without the wrong includes failed:\n' + run.stdout)

    for f in failures:
        print(f)
    if not failures:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failures else 0


def main(argv):
    if len(argv) == 4 and argv[1] == '--self-test':
        return self_test(argv[2], argv[3])
    if len(argv) != 3:
        print(__doc__)
        return 2
    code, lines = check(argv[1], argv[2])
    for line in lines:
        print(line)
    return code


if __name__ == '__main__':
    sys.exit(main(sys.argv))
