<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Pictures</name>
    <message>
        <source>标签打印程序</source>
        <translation>Label Printing</translation>
    </message>
    <message>
        <source>版本号: 1.0</source>
        <translation>Version: 1.0</translation>
    </message>
</context>
<context>
    <name>kelvora::CAboutDlg</name>
    <message>
        <source>关于本系统</source>
        <translation>About Kelvora</translation>
    </message>
    <message>
        <source>版本号: 1.0</source>
        <translation>Version: 1.0</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kelvora::CBkPictureDlg</name>
    <message>
        <source>设置背景图片</source>
        <translation>Background Pictures</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>材料图片(*.bmp)|*.bmp|</source>
        <translation>Material pictures (*.bmp)|*.bmp|</translation>
    </message>
    <message>
        <source>背景图片文件设置有改动，保存吗？</source>
        <translation>The background pictures have changed. Save them?</translation>
    </message>
</context>
<context>
    <name>kelvora::CChmBrowser</name>
    <message>
        <source>找不到页面</source>
        <translation>Page not found</translation>
    </message>
</context>
<context>
    <name>kelvora::CHelpViewer</name>
    <message>
        <source>使用手册</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home</translation>
    </message>
</context>
<context>
    <name>kelvora::CLengthDlg</name>
    <message>
        <source>长度设置</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>自动左对齐</source>
        <translation>Automatic, left-aligned</translation>
    </message>
    <message>
        <source>居中显示文本</source>
        <translation>Center the text</translation>
    </message>
    <message>
        <source>居左显示文本</source>
        <translation>Left-align the text</translation>
    </message>
    <message>
        <source>对齐方式</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>长度(8-150毫米):</source>
        <translation>Length (8-150 mm):</translation>
    </message>
    <message>
        <source>左边距(2-5毫米):</source>
        <translation>Left margin (2-5 mm):</translation>
    </message>
</context>
<context>
    <name>kelvora::CPreviewDlg</name>
    <message>
        <source>打印页面预览</source>
        <translation>Print Preview</translation>
    </message>
</context>
<context>
    <name>kelvora::CPrintSetupDlg</name>
    <message>
        <source>打印设置</source>
        <translation>Print Setup</translation>
    </message>
    <message>
        <source>全部页面</source>
        <translation>All Pages</translation>
    </message>
    <message>
        <source>选中页面</source>
        <translation>Selected Pages</translation>
    </message>
    <message>
        <source>打印前清空打印机内容</source>
        <translation>Clear the printer first</translation>
    </message>
    <message>
        <source>只输出页面数据不打印</source>
        <translation>Send page data only, do not print</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>打印材料:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>打印份数:</source>
        <translation>Copies:</translation>
    </message>
    <message>
        <source>打印内容</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>打印方式</source>
        <translation>Print Mode</translation>
    </message>
</context>
<context>
    <name>kelvora::CRepeatDlg</name>
    <message>
        <source>页面重复次数</source>
        <translation>Repeat Count</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>请选择页面重复打印次数:</source>
        <translation>Number of times to print each label:</translation>
    </message>
</context>
<context>
    <name>kelvora::PageListCtrl</name>
    <message>
        <source>当前没有页面数据，您可以按F5来添加新页面。</source>
        <translation>There are no pages yet. Press F5 to add a page.</translation>
    </message>
</context>
</TS>
