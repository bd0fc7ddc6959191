"""Assembles one program's pages from page.html and the built module.

The served form (for a web server) refers to its files beside it:
PROGRAM.js and PROGRAM.wasm (the module), core_api.js, page.js, page.css and
the font sansation.ttf with its licence notice. The single-file form holds all
of them: the style and the font (as a data URL), the scripts, and the module's
WebAssembly as base64, which the page hands to the module, so that it opens
from a file, where a browser refuses to load a .wasm beside the page.

Every file is written to a temporary name and renamed.
"""

import argparse
import base64
import os


def write_atomically(path, data):
    temporary = path + ".tmp" + str(os.getpid())
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def copy_atomically(source, path):
    with open(source, "rb") as f:
        write_atomically(path, f.read())


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def inline_script(text, name):
    # A script's text ends at the first "</script"; none may hold one.
    if "</script" in text.lower():
        raise SystemExit(f"assemble_page: {name} holds '</script' and cannot be inlined")
    return "<script>\n" + text + "\n</script>"


def font_face(url):
    return '@font-face { font-family: "TAVIR Panel"; src: url("' + url + '") format("truetype"); }\n'


def fill(template, title, program, style, scripts):
    page = template.replace("@TITLE@", title).replace("@PROGRAM@", program)
    return page.replace("@STYLE@", style).replace("@SCRIPTS@", scripts)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--title", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--page-folder", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--font", required=True)
    parser.add_argument("--font-notice", required=True)
    parser.add_argument("--served", required=True, help="folder of the served form")
    parser.add_argument("--single", required=True, help="file of the single-file form")
    args = parser.parse_args()

    folder = args.page_folder
    template = read_text(os.path.join(folder, "page.html"))
    css = read_text(os.path.join(folder, "page.css"))
    core_api = read_text(os.path.join(folder, "core_api.js"))
    page_js = read_text(os.path.join(folder, "page.js"))
    module_js = read_text(args.module)
    notice = read_text(args.font_notice)
    if "--" in notice:
        raise SystemExit("assemble_page: the font's notice holds '--' and cannot go into an HTML comment")

    # The served form.
    os.makedirs(args.served, exist_ok=True)
    for name in ("core_api.js", "page.js", "page.css"):
        copy_atomically(os.path.join(folder, name), os.path.join(args.served, name))
    copy_atomically(args.font, os.path.join(args.served, "sansation.ttf"))
    copy_atomically(args.font_notice, os.path.join(args.served, "sansation.ttf.copyright"))
    module_name = os.path.basename(args.module)
    served = fill(
        template,
        args.title,
        args.program,
        "<style>\n" + font_face("sansation.ttf") + "</style>\n" + '<link rel="stylesheet" href="page.css">',
        f'<script src="{module_name}"></script>\n<script src="core_api.js"></script>\n'
        '<script src="page.js"></script>',
    )
    write_atomically(os.path.join(args.served, args.program + ".html"), served.encode("utf-8"))

    # The single file.
    with open(args.font, "rb") as f:
        font_url = "data:font/ttf;base64," + base64.b64encode(f.read()).decode("ascii")
    with open(args.wasm, "rb") as f:
        wasm = base64.b64encode(f.read()).decode("ascii")
    single = fill(
        template,
        args.title,
        args.program,
        "<style>\n" + font_face(font_url) + css + "</style>",
        "\n".join(
            [
                inline_script('var tavirWasmBase64 = "' + wasm + '";', "the module's WebAssembly"),
                inline_script(module_js, module_name),
                inline_script(core_api, "core_api.js"),
                inline_script(page_js, "page.js"),
            ]
        ),
    )
    single += (
        "<!--\nThe panel's face is Liberation Sans Narrow, embedded unmodified; its licence notice:\n\n"
        + notice
        + "\n-->\n"
    )
    os.makedirs(os.path.dirname(args.single), exist_ok=True)
    write_atomically(args.single, single.encode("utf-8"))


if __name__ == "__main__":
    main()
