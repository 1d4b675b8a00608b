#!/usr/bin/env python3
"""Turns the text catalogs (UTF-8) into the C++ sources that define their texts
as the Shift_JIS bytes the program and Keyhold.dll hand to Windows.

The catalog is read line by line:
  # a comment                       (ignored, as are blank lines)
  [folder/header.h namespace]       a section: the texts below are declared in
                                    that header, inside that namespace (none
                                    for the global one; a::b for nested ones)
  kName = "text"                    one text: \\n, \\r, \\t, \\\\ and \\" are
                                    the only escapes

The Japanese catalog names every section and text. The English one has the
same sections with the same names and the same placeholders; a section that
it leaves out holds data rather than words (a name stored in a file) and is
the same in every language.

For every header named on the command line, one source file is written to the
output folder: it includes the header and defines each text of the section,
as a pointer that platform/text_catalog.h points at the selected language, or
as an array for a section that is the same in every language. With --index,
one more source lists every text, so that the tests can hold the compiled bytes
against the catalogs.
"""
import argparse
import os
import re
import sys

SECTION = re.compile(r'^\[(?P<header>[\w./-]+\.h)(?:\s+(?P<namespace>[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*))?\]$')
ENTRY = re.compile(r'^(?P<name>k\w+)\s*=\s*"(?P<text>(?:[^"\\]|\\.)*)"$')
ESCAPES = {'n': '\n', 'r': '\r', 't': '\t', '\\': '\\', '"': '"'}


class CatalogError(Exception):
    pass


def unescape(text, where):
    out = []
    i = 0
    while i < len(text):
        if text[i] == '\\':
            if i + 1 >= len(text) or text[i + 1] not in ESCAPES:
                raise CatalogError('%s: unknown escape \\%s' % (where, text[i + 1:i + 2]))
            out.append(ESCAPES[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return ''.join(out)


def read_catalog(path):
    """[(header, namespace, [(name, text)])] in the catalog's order."""
    sections = []
    seen_sections = set()
    with open(path, encoding='utf-8') as catalog:
        for number, line in enumerate(catalog, 1):
            line = line.rstrip('\r\n')
            where = '%s:%d' % (path, number)
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            section = SECTION.match(line)
            if section:
                key = (section.group('header'), section.group('namespace') or '')
                if key in seen_sections:
                    raise CatalogError('%s: section [%s %s] appears twice' % (where, key[0], key[1]))
                seen_sections.add(key)
                sections.append((key[0], key[1], []))
                continue
            entry = ENTRY.match(line)
            if not entry:
                raise CatalogError('%s: neither a section nor kName = "text": %s' % (where, line))
            if not sections:
                raise CatalogError('%s: a text before the first section' % where)
            texts = sections[-1][2]
            name = entry.group('name')
            if any(name == other for other, _ in texts):
                raise CatalogError('%s: %s appears twice in its section' % (where, name))
            texts.append((name, unescape(entry.group('text'), where)))
    return sections


PLACEHOLDER = re.compile(r'\{[0-9]\}')


def pair_languages(japanese, english, english_path):
    """[(header, namespace, [(name, japanese, english or None)])]; English must
    match the Japanese section for section, name for name, placeholder for
    placeholder."""
    english_sections = {(header, namespace): texts for header, namespace, texts in english}
    japanese_keys = {(header, namespace) for header, namespace, _ in japanese}
    for key in english_sections:
        if key not in japanese_keys:
            raise CatalogError('%s: section [%s %s] is not in the Japanese catalog' % (english_path, key[0], key[1]))
    paired = []
    for header, namespace, texts in japanese:
        english_texts = english_sections.get((header, namespace))
        if english_texts is None:
            paired.append((header, namespace, [(name, text, None) for name, text in texts]))
            continue
        english_by_name = dict(english_texts)
        for name in english_by_name:
            if name not in dict(texts):
                raise CatalogError('%s: [%s] %s is not in the Japanese catalog' % (english_path, header, name))
        section = []
        for name, text in texts:
            if name not in english_by_name:
                raise CatalogError('%s: [%s] %s has no English text' % (english_path, header, name))
            other = english_by_name[name]
            if sorted(set(PLACEHOLDER.findall(text))) != sorted(set(PLACEHOLDER.findall(other))):
                raise CatalogError('%s: [%s] %s has other placeholders than its Japanese text'
                                   % (english_path, header, name))
            section.append((name, text, other))
        paired.append((header, namespace, section))
    return paired


def shift_jis(text, where):
    try:
        return text.encode('cp932')
    except UnicodeEncodeError as error:
        raise CatalogError('%s: %r has no Shift_JIS form' % (where, text[error.start:error.end]))


def cpp_literal(data):
    # Octal escapes end after three digits, so a following digit or letter is
    # never taken into the escape (a hex escape would swallow "A" after "\x83").
    parts = []
    for byte in data:
        char = chr(byte)
        if char == '"' or char == '\\':
            parts.append('\\' + char)
        elif 0x20 <= byte < 0x7F:
            parts.append(char)
        else:
            parts.append('\\%03o' % byte)
    return '"' + ''.join(parts) + '"'


def qualified(namespace, name):
    return '::%s::%s' % (namespace, name) if namespace else '::' + name


def source_name(header):
    return header.replace('/', '_')[:-len('.h')] + '.cpp'


def write(path, content):
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        out.write(content)


def section_source(catalog_path, header, sections):
    lines = ['// Made by catalog/generate_texts.py from %s: edit the catalog, not this file.'
             % os.path.basename(catalog_path),
             '#include "%s"' % header]
    chosen = [section for section in sections if section[0] == header]
    if any(english is not None for _, _, texts in chosen for _, _, english in texts):
        lines.append('#include "platform/text_catalog.h"')
    lines.append('')
    choices = []
    for _, namespace, texts in chosen:
        if namespace:
            lines.append('namespace %s {' % namespace)
        for name, japanese, english in texts:
            where = '%s [%s] %s' % (catalog_path, header, name)
            japanese_bytes = cpp_literal(shift_jis(japanese, where))
            if english is None:
                lines.append('const char %s[] = %s;' % (name, japanese_bytes))
            else:
                lines.append('const char* %s = %s;' % (name, japanese_bytes))
                choices.append('    {&%s, %s, %s},' % (qualified(namespace, name), japanese_bytes,
                                                       cpp_literal(shift_jis(english, where + ' (English)'))))
        if namespace:
            lines.append('}  // namespace %s' % namespace)
        lines.append('')
    if choices:
        lines += ['namespace {', '', 'const vantry::catalog::TextChoice kTexts[] = {'] + choices + [
            '};', 'const vantry::catalog::Section kSection(kTexts);', '', '}  // namespace', '']
    return '\n'.join(lines)


def index_source(catalog_path, sections):
    lines = ['// Made by catalog/generate_texts.py from %s: edit the catalog, not this file.'
             % os.path.basename(catalog_path),
             '#include "catalog/catalog_index.h"', '']
    for header in sorted({header for header, _, _ in sections}):
        lines.append('#include "%s"' % header)
    lines += ['', 'namespace vantry::catalog {', '',
              'const std::vector<CompiledText>& CompiledTexts() {',
              '  static const std::vector<CompiledText> texts = {']
    for header, namespace, texts in sections:
        for name, _, english in texts:
            text = qualified(namespace, name)
            lines.append('      {"%s", "%s", "%s", %s, %s},' % (
                header, namespace, name, 'nullptr' if english is None else '&' + text,
                text if english is None else 'nullptr'))
    lines += ['  };', '  return texts;', '}', '', '}  // namespace vantry::catalog', '']
    return '\n'.join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('catalog', help='the Japanese catalog')
    parser.add_argument('--english', help='the English catalog')
    parser.add_argument('output_folder')
    parser.add_argument('headers', nargs='*', help='the sections to write, by their header')
    parser.add_argument('--index', help='also write the list of every text to this file')
    arguments = parser.parse_args()
    try:
        japanese = read_catalog(arguments.catalog)
        english = read_catalog(arguments.english) if arguments.english else []
        sections = pair_languages(japanese, english, arguments.english)
        known = {header for header, _, _ in sections}
        os.makedirs(arguments.output_folder, exist_ok=True)
        for header in arguments.headers:
            if header not in known:
                raise CatalogError('%s: no section declares its texts in %s' % (arguments.catalog, header))
            write(os.path.join(arguments.output_folder, source_name(header)),
                  section_source(arguments.catalog, header, sections))
        if arguments.index:
            write(arguments.index, index_source(arguments.catalog, sections))
    except CatalogError as error:
        print('catalog: %s' % error, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
