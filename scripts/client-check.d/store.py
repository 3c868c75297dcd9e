"""Writes the JSON document of a store that holds every case the clients find awkward, and the
picture it names beside it."""
import base64
import json
import sys

out, folder = sys.argv[1], sys.argv[2]

# A 2 x 2 BMP, 24-bit, one of the kinds the window shows.
bmp = base64.b64decode(
    "Qk1GAAAAAAAAADYAAAAoAAAAAgAAAAIAAAABABgAAAAAABAAAAATCwAAEwsAAAAAAAAAAAAA/wAAAP8AAAAAAP8A"
    "/////wAA")
with open(f"{folder}/кот.bmp", "wb") as picture:
    picture.write(bmp)


def note(stamp, *lines):
    return {"kind": "note", "stamp": stamp, "text": "\r\n".join(lines)}


def folder_of(stamp, text, *children):
    return {"kind": "folder", "stamp": stamp, "text": text, "children": list(children)}


tree = {
    "file": "Работа.VMF", "kind": "file", "stamp": "2007-01-01T00:00:00",
    "text": "Работа\r\nЗаметки о работе и о доме.",
    "children": [
        # Dates that a reader of the user's date format (DD/MM/YYYY) first misreads: the day and
        # month both up to 12, midnight, summer time, the last second of a year.
        note("2007-01-01T00:00:00", "Новый год", "Первая заметка года."),
        note("2007-07-08T09:10:11", "Летом", "Дата в летнее время."),
        note("2012-12-31T23:59:59", "Последняя секунда", "Конец года."),
        # Texts that Markdown and YAML readers would take for markup or metadata.
        note("2008-03-04T05:06:07", "Итоги", "---", "Итог: готово", "---", "после"),
        note("2008-03-04T05:06:08", "Список", "---", "список: [1, 2", "---"),
        note("2008-03-04T05:06:09", "Разметка", "# не заголовок", "* не список",
             "<b>не жирный</b>", "\\ обратная черта", "1. не нумерация", "> не цитата",
             "| a | b |", "#тег и [[ссылка]] и ==метка== и %%скрыто%%"),
        note("2008-03-04T05:06:10", "Строки", "первая", "вторая", "", "", "после двух пустых",
             "    с отступом", "\tс табуляцией"),
        note("2008-03-04T05:06:11", "Кавычки", "\"двойные\" и 'одинарные' -- тире ... и $5 $x$"),
        note("2008-03-04T05:06:12", "Ctrl\u007f title", "в заголовке байт 0x7F"),
        # Names that file systems and note programs cannot hold as they are.
        note("2009-01-01T10:00:00", "Work: 2025/26?", "двоеточие, косая черта, вопрос"),
        note("2009-01-01T10:00:01", "#1 [черновик] ^x |y", "знаки ссылок и блоков"),
        note("2009-01-01T10:00:02", "---", "имя из трёх дефисов"),
        note("2009-01-01T10:00:03", "Дубль", "первый"),
        note("2009-01-01T10:00:04", "Дубль", "второй"),
        # Stored order against the order of names.
        note("2010-01-01T00:00:01", "Я последний по алфавиту", "стоит раньше"),
        note("2010-01-01T00:00:02", "А первый по алфавиту", "стоит позже"),
        # Pictures: one beside the store, one the export must not take.
        note("2011-02-03T04:05:06", "img кот.bmp", "Кот на картинке."),
        note("2011-02-03T04:05:07", "img /etc/passwd"),
        folder_of("2006-05-05T05:05:05", "Дача\r\nУчасток у реки.",
                  note("2006-05-06T06:06:06", "Грядки", "Морковь, свёкла."),
                  folder_of("2006-05-07T07:07:07", "Пустая")),
        folder_of("2006-06-06T06:06:06", "Work: 2025/26?",
                  note("2006-06-07T06:06:06", "Внутри", "текст")),
        folder_of("2006-06-08T06:06:06", "Дубль"),
        folder_of("2006-06-09T06:06:06", "Дубль"),
    ],
}
with open(out, "w", encoding="utf-8") as document:
    json.dump({"format": "vmf", "version": 1, "files": [tree]}, document, ensure_ascii=False)
