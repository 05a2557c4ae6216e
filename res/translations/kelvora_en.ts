<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Command</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>格式(&amp;O)</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>固定字体</source>
        <translation>Printer Font</translation>
    </message>
    <message>
        <source>字间距</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>新建(&amp;N)	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>建立新文档
新建</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>打开(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>打开一个现有文档
打开</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存
另存为</source>
        <translation>Save the active document under a new name
Save As</translation>
    </message>
    <message>
        <source>打印设置...</source>
        <translation>Print Set&amp;up...</translation>
    </message>
    <message>
        <source>设置打印的材料，打印方式及打印内容
打印设置</source>
        <translation>Set the material, the print mode and the pages to print
Print Setup</translation>
    </message>
    <message>
        <source>打印...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>向打印输出要打印内容
打印</source>
        <translation>Print the pages
Print</translation>
    </message>
    <message>
        <source>导出...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>将数据导出到文件中
导出</source>
        <translation>Export the pages to a file
Export</translation>
    </message>
    <message>
        <source>导入...</source>
        <translation>&amp;Import...</translation>
    </message>
    <message>
        <source>将数据从其它文件加入到当前编辑环境中
导入</source>
        <translation>Add the pages of another file to the document
Import</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>退出应用程序
退出</source>
        <translation>Quit the application
Exit</translation>
    </message>
    <message>
        <source>关闭活动文档</source>
        <translation>Close the active document</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上
剪切</source>
        <translation>Cut the selection and put it on the clipboard
Cut</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上
复制</source>
        <translation>Copy the selection and put it on the clipboard
Copy</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>Insert the clipboard contents
Paste</translation>
    </message>
    <message>
        <source>插入页面(&amp;G)	  F5</source>
        <translation>Insert Pa&amp;ge	  F5</translation>
    </message>
    <message>
        <source>在当前位置的后面插入页面
插入页面</source>
        <translation>Insert a page after the current one
Insert Page</translation>
    </message>
    <message>
        <source>删除选中页	  Del</source>
        <translation>Delete Selected Pages	  Del</translation>
    </message>
    <message>
        <source>删除当前页
删除当前页</source>
        <translation>Delete the selected pages
Delete Selected Pages</translation>
    </message>
    <message>
        <source>删除所有的页
全部删除</source>
        <translation>Delete every page
Delete All Pages</translation>
    </message>
    <message>
        <source>将页面向上移动</source>
        <translation>Move the page up</translation>
    </message>
    <message>
        <source>将页面向下移动</source>
        <translation>Move the page down</translation>
    </message>
    <message>
        <source>字体...</source>
        <translation>&amp;Font...</translation>
    </message>
    <message>
        <source>设置字体大小
字体</source>
        <translation>Set the font and its size
Font</translation>
    </message>
    <message>
        <source>2毫米半角</source>
        <translation>2 mm Half Width</translation>
    </message>
    <message>
        <source>字体大小为2毫米半角</source>
        <translation>Printer font 2 mm, half width</translation>
    </message>
    <message>
        <source>2毫米全角</source>
        <translation>2 mm Full Width</translation>
    </message>
    <message>
        <source>字体大小为2毫米全角</source>
        <translation>Printer font 2 mm, full width</translation>
    </message>
    <message>
        <source>3毫米半角</source>
        <translation>3 mm Half Width</translation>
    </message>
    <message>
        <source>字体大小为3毫米半角</source>
        <translation>Printer font 3 mm, half width</translation>
    </message>
    <message>
        <source>3毫米全角</source>
        <translation>3 mm Full Width</translation>
    </message>
    <message>
        <source>字体大小为3毫米全角</source>
        <translation>Printer font 3 mm, full width</translation>
    </message>
    <message>
        <source>6毫米半角</source>
        <translation>6 mm Half Width</translation>
    </message>
    <message>
        <source>字体大小为6毫米半角</source>
        <translation>Printer font 6 mm, half width</translation>
    </message>
    <message>
        <source>6毫米全角</source>
        <translation>6 mm Full Width</translation>
    </message>
    <message>
        <source>字体大小为6毫米全角</source>
        <translation>Printer font 6 mm, full width</translation>
    </message>
    <message>
        <source>字符间距为0毫米</source>
        <translation>Character spacing 0 mm</translation>
    </message>
    <message>
        <source>字符间距为0.5毫米</source>
        <translation>Character spacing 0.5 mm</translation>
    </message>
    <message>
        <source>字符间距为1.0毫米</source>
        <translation>Character spacing 1.0 mm</translation>
    </message>
    <message>
        <source>水平显示文本</source>
        <translation>Show the text horizontally</translation>
    </message>
    <message>
        <source>垂直显示文本</source>
        <translation>Show the text vertically</translation>
    </message>
    <message>
        <source>垂直/水平显示文本</source>
        <translation>Show the text across</translation>
    </message>
    <message>
        <source>一行</source>
        <translation>One Row</translation>
    </message>
    <message>
        <source>只显示一行文本</source>
        <translation>Show the text in one row</translation>
    </message>
    <message>
        <source>两行</source>
        <translation>Two Rows</translation>
    </message>
    <message>
        <source>将文本在两行显示</source>
        <translation>Show the text in two rows</translation>
    </message>
    <message>
        <source>没有边框</source>
        <translation>No frame</translation>
    </message>
    <message>
        <source>在文本周围画方框</source>
        <translation>Draw a square frame round the text</translation>
    </message>
    <message>
        <source>在文本周围画圆框</source>
        <translation>Draw a round frame round the text</translation>
    </message>
    <message>
        <source>在文本周围画尖框</source>
        <translation>Draw a pointed frame round the text</translation>
    </message>
    <message>
        <source>在文本周围画左边为尖角形的边框</source>
        <translation>Draw a frame pointed on the left round the text</translation>
    </message>
    <message>
        <source>在文本周围画右边为尖角形的边框</source>
        <translation>Draw a frame pointed on the right round the text</translation>
    </message>
    <message>
        <source>长度...</source>
        <translation>&amp;Length...</translation>
    </message>
    <message>
        <source>设置打印页面长度
长度</source>
        <translation>Set the length of the printed page
Length</translation>
    </message>
    <message>
        <source>次数...</source>
        <translation>&amp;Repeat...</translation>
    </message>
    <message>
        <source>本页重复打印次数
重复次数</source>
        <translation>How many times this page is printed
Repeat Count</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>背景图片...</source>
        <translation>&amp;Background Pictures...</translation>
    </message>
    <message>
        <source>设置作为显示背景的打印材料图片</source>
        <translation>Set the pictures of the materials shown behind the pages</translation>
    </message>
    <message>
        <source>打开声音提示</source>
        <translation>Turn Sound On</translation>
    </message>
    <message>
        <source>打开或者关闭声音提示</source>
        <translation>Turn the warning sound on or off</translation>
    </message>
    <message>
        <source>关闭声音提示</source>
        <translation>Turn Sound Off</translation>
    </message>
    <message>
        <source>预览窗口	F6</source>
        <translation>&amp;Preview Window	F6</translation>
    </message>
    <message>
        <source>显示/不显示图片预览窗口</source>
        <translation>Show or hide the preview window</translation>
    </message>
    <message>
        <source>刷新预览窗口</source>
        <translation>&amp;Refresh Preview</translation>
    </message>
    <message>
        <source>刷新预览窗口上显示的图形</source>
        <translation>Draw the picture of the preview window again</translation>
    </message>
    <message>
        <source>使用手册</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>联机帮助
使用手册</source>
        <translation>Open the user manual
User Manual</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权
关于</source>
        <translation>Show the program information, version and copyright
About</translation>
    </message>
    <message>
        <source>导入表格...</source>
        <translation>Import &amp;Table...</translation>
    </message>
    <message>
        <source>将表格文件中每一行的数据作为一个页面加入到当前编辑环境中
导入表格</source>
        <translation>Add each row of a table file as a page
Import Table</translation>
    </message>
    <message>
        <source>撤销(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>撤销最后一步操作
撤销</source>
        <translation>Undo the last change
Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)	Ctrl+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>重新执行先前已撤销的操作
重做</source>
        <translation>Redo the change last undone
Redo</translation>
    </message>
    <message>
        <source>代码...</source>
        <translation>&amp;Code...</translation>
    </message>
    <message>
        <source>在选中页面的文字旁加入或修改代码（DataMatrix、QR、Code 128）
代码</source>
        <translation>Put in or change a code (DataMatrix, QR, Code 128) beside the text of the selected pages
Code</translation>
    </message>
</context>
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
    <name>kelvora::AboutDlg</name>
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
    <message>
        <source>Kelvora 标签打印程序</source>
        <translation>Kelvora Label Printing</translation>
    </message>
</context>
<context>
    <name>kelvora::BkPictureDlg</name>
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
    <name>kelvora::ChmBrowser</name>
    <message>
        <source>找不到页面</source>
        <translation>Page not found</translation>
    </message>
</context>
<context>
    <name>kelvora::CodeDlg</name>
    <message>
        <source>\A 数字顺序号</source>
        <translation>\A Number Sequence</translation>
    </message>
    <message>
        <source>\H 十六进制顺序号</source>
        <translation>\H Hexadecimal Sequence</translation>
    </message>
    <message>
        <source>\W 字母顺序号</source>
        <translation>\W Letter Sequence</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>种类:</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>数据:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>数据同页面文字（每个页面用自己的文字）</source>
        <translation>Data as the page&apos;s text (each page its own)</translation>
    </message>
    <message>
        <source>模块大小（点）:</source>
        <translation>Module size (dots):</translation>
    </message>
    <message>
        <source>文字前</source>
        <translation>Before the text</translation>
    </message>
    <message>
        <source>文字后</source>
        <translation>After the text</translation>
    </message>
    <message>
        <source>位置:</source>
        <translation>Place:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>删除代码</source>
        <translation>Remove Code</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 × %2 模块，连同空白区 %3 × %4 点（%5 × %6 毫米）</source>
        <translation>%1 × %2 modules; with the quiet zone %3 × %4 dots (%5 × %6 mm)</translation>
    </message>
</context>
<context>
    <name>kelvora::HelpViewer</name>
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
    <name>kelvora::KelvoraView</name>
    <message>
        <source>输入的部分字符无法用GBK编码保存，已替换为“?”。</source>
        <translation>Some characters you typed cannot be stored in GBK and were replaced with &quot;?&quot;.</translation>
    </message>
    <message>
        <source>找不到系统帮助文件%1!</source>
        <translation>Cannot find the help file %1!</translation>
    </message>
</context>
<context>
    <name>kelvora::LengthDlg</name>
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
    <name>kelvora::MainFrame</name>
    <message>
        <source>最近打开文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
</context>
<context>
    <name>kelvora::PreviewDlg</name>
    <message>
        <source>打印页面预览</source>
        <translation>Print Preview</translation>
    </message>
</context>
<context>
    <name>kelvora::PrintProgressDlg</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>kelvora::PrintSetupDlg</name>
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
    <name>kelvora::RepeatDlg</name>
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
    <name>kelvora::TableImportDlg</name>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>文件:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>第一行是表头</source>
        <translation>First row is the header</translation>
    </message>
    <message>
        <source>工作表:</source>
        <translation>Sheet:</translation>
    </message>
    <message>
        <source>模板:</source>
        <translation>Template:</translation>
    </message>
    <message>
        <source>插入列:</source>
        <translation>Insert column:</translation>
    </message>
    <message>
        <source>重复次数:</source>
        <translation>Repeat count:</translation>
    </message>
    <message>
        <source>将要生成的页面（最多显示前%1个）:</source>
        <translation>Pages to be made (the first %1 shown):</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>按页面格式</source>
        <translation>From the page format</translation>
    </message>
    <message>
        <source>%1列</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>%1列: %2</source>
        <translation>Column %1: %2</translation>
    </message>
    <message>
        <source>第%1行  %2</source>
        <translation>Row %1  %2</translation>
    </message>
    <message>
        <source>表格中没有能导入的行（模板用到的列都是空的）。</source>
        <translation>The table has no rows to import (the columns the template uses are all empty).</translation>
    </message>
    <message>
        <source>模板中的部分字符无法用GBK编码保存，已替换为“?”。</source>
        <translation>Some characters of the template cannot be stored in GBK and were replaced by &quot;?&quot;.</translation>
    </message>
    <message>
        <source>（内容过长，将被截断）</source>
        <translation> (too long: it will be cut)</translation>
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
