# Makes the charts of the metafile corpus with LibreOffice Calc (for scripts/metafile-corpus):
# opens the sheet SHEET, adds a chart of each kind over its data and exports each chart into
# OUTDIR as Calc exports a selected chart, as EMF, WMF and PNG. It talks to a LibreOffice that
# listens on the pipe PIPE, and ends it when done.
#   python3 scripts/metafile-corpus-calc.py SHEET.fods OUTDIR PIPE
import os
import sys
import time

import uno
from com.sun.star.awt import Rectangle
from com.sun.star.beans import PropertyValue
from com.sun.star.table import CellRangeAddress

CHARTS = [
    ('calc-bars', 'com.sun.star.chart.BarDiagram', 'Notes by month'),
    ('calc-lines', 'com.sun.star.chart.LineDiagram', 'Growth'),
    ('calc-pie', 'com.sun.star.chart.PieDiagram', 'Share'),
]
FORMATS = [('emf', 'image/x-emf'), ('wmf', 'image/x-wmf'), ('png', 'image/png')]


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        'com.sun.star.bridge.UnoUrlResolver', local)
    # LibreOffice takes a moment to start listening.
    for _ in range(150):
        try:
            return resolver.resolve('uno:pipe,name=%s;urp;StarOffice.ComponentContext' % pipe)
        except Exception:
            time.sleep(0.2)
    sys.exit('metafile-corpus-calc: LibreOffice does not answer on pipe %s' % pipe)


def main():
    source, outdir, pipe = sys.argv[1:4]
    context = connect(pipe)
    desktop = context.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop',
                                                               context)
    document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(source)),
                                            '_blank', 0, (prop('Hidden', True),))
    sheet = document.Sheets.getByIndex(0)
    data = CellRangeAddress()
    data.Sheet, data.StartColumn, data.StartRow, data.EndColumn, data.EndRow = 0, 0, 0, 3, 5
    for index, (name, diagram, title) in enumerate(CHARTS):
        area = Rectangle()
        area.X, area.Y, area.Width, area.Height = 1000, 1000 + index * 9000, 14000, 8000
        sheet.Charts.addNewByName(name, area, (data,), True, True)
        chart = sheet.Charts.getByName(name).EmbeddedObject
        chart.setDiagram(chart.createInstance(diagram))
        chart.HasMainTitle = True
        chart.Title.String = title
    exporter = context.ServiceManager.createInstanceWithContext(
        'com.sun.star.drawing.GraphicExportFilter', context)
    page = sheet.DrawPage
    for index, (name, _, _) in enumerate(CHARTS):
        exporter.setSourceDocument(page.getByIndex(index))
        for extension, media in FORMATS:
            target = os.path.abspath(os.path.join(outdir, '%s.%s' % (name, extension)))
            exporter.filter((prop('URL', uno.systemPathToFileUrl(target)),
                             prop('MediaType', media)))
    document.close(True)
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with LibreOffice


main()
