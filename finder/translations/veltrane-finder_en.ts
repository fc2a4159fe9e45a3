<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Lookup</name>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>最多四个字，这里有 %1 个</source>
        <translation>at most four characters; here are %1</translation>
    </message>
    <message>
        <source>%1不是拼音音节、音节开头加 *、汉字、标点或 x</source>
        <translation>%1 is no pinyin syllable, beginning of one with *, Chinese character, punctuation mark or x</translation>
    </message>
    <message>
        <source>最多四个位置，这里有 %1 个</source>
        <translation>at most four positions; here are %1</translation>
    </message>
    <message>
        <source>%1不是四个 A 到 D 的字母</source>
        <translation>%1 is not four of the letters A to D</translation>
    </message>
    <message>
        <source>最多四个声母，这里有 %1 个</source>
        <translation>at most four initials; here are %1</translation>
    </message>
    <message>
        <source>%1不是任何拼音音节的首字母</source>
        <translation>%1 begins no pinyin syllable</translation>
    </message>
    <message>
        <source>最多四个声调，这里有 %1 个</source>
        <translation>at most four tones; here are %1</translation>
    </message>
    <message>
        <source>%1不是声调：1 到 5、平、仄或 x</source>
        <translation>%1 is no tone: 1 to 5, 平 (1 or 2), 仄 (3 or 4) or x</translation>
    </message>
    <message>
        <source>%1不是韵母（ju 是 j + ü）</source>
        <translation>%1 is no final (ju is j + ü)</translation>
    </message>
    <message>
        <source>%1不是字、音节、声母加 -（如 sh-）或 - 加韵母（如 -un）</source>
        <translation>%1 is no character, syllable, initial and - (as sh-) or - and final (as -un)</translation>
    </message>
    <message>
        <source>%1中没有可以接的汉字</source>
        <translation>%1 holds no Chinese character to continue</translation>
    </message>
</context>
<context>
    <name>veltrane::FinderWindow</name>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>如 xx窝x，x 为任意字</source>
        <translation>such as xx窝x; x for any character</translation>
    </message>
    <message>
        <source>汉字模式</source>
        <translation>Character pattern</translation>
    </message>
    <message>
        <source>如 zhao bu bao mu，可带声调，zh* 为以 zh 开头</source>
        <translation>such as zhao bu bao mu; tones optional, zh* for any beginning with zh</translation>
    </message>
    <message>
        <source>拼音</source>
        <translation>Pinyin</translation>
    </message>
    <message>
        <source>结构</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>不限</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>如 龙虎，任意位置</source>
        <translation>such as 龙虎, at any position</translation>
    </message>
    <message>
        <source>包含的字</source>
        <translation>Characters anywhere</translation>
    </message>
    <message>
        <source>如 yffs，. 为任意</source>
        <translation>such as yffs; . for any</translation>
    </message>
    <message>
        <source>拼音首字母</source>
        <translation>Initials</translation>
    </message>
    <message>
        <source>汉字(&amp;H)：</source>
        <translation>C&amp;haracters:</translation>
    </message>
    <message>
        <source>拼音(&amp;P)：</source>
        <translation>&amp;Pinyin:</translation>
    </message>
    <message>
        <source>结构(&amp;S)：</source>
        <translation>&amp;Shape:</translation>
    </message>
    <message>
        <source>包含(&amp;C)：</source>
        <translation>&amp;Contains:</translation>
    </message>
    <message>
        <source>首字母(&amp;I)：</source>
        <translation>&amp;Initials:</translation>
    </message>
    <message>
        <source>显示读音(&amp;R)</source>
        <translation>Show &amp;readings</translation>
    </message>
    <message>
        <source>查找结果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>全选(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>读音</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>异形词</source>
        <translation>Other spellings</translation>
    </message>
    <message>
        <source>接龙：以末字开头</source>
        <translation>Continued by its last character</translation>
    </message>
    <message>
        <source>接龙：以同音字开头</source>
        <translation>Continued by the sound of its last character</translation>
    </message>
    <message>
        <source>请先改正标出的输入</source>
        <translation>Correct the marked fields first</translation>
    </message>
    <message>
        <source>没有找到</source>
        <translation>None found</translation>
    </message>
    <message>
        <source>找到 %1 条</source>
        <translation>%1 found</translation>
    </message>
    <message>
        <source>在列表中选一条成语，这里显示它的详情。</source>
        <translation>Choose an idiom in the list to see it in detail here.</translation>
    </message>
    <message>
        <source>英文释义（CC-CEDICT，CC BY-SA 4.0）</source>
        <translation>English gloss (CC-CEDICT, CC BY-SA 4.0)</translation>
    </message>
    <message>
        <source>如 平平仄仄 或 4x1x，x 为任意</source>
        <translation>such as 平平仄仄 or 4x1x; x for any</translation>
    </message>
    <message>
        <source>声调</source>
        <translation>Tones</translation>
    </message>
    <message>
        <source>如 x x x ang，ju 的韵母写 ü 或 v</source>
        <translation>such as x x x ang; the final of ju is ü or v</translation>
    </message>
    <message>
        <source>韵母</source>
        <translation>Finals</translation>
    </message>
    <message>
        <source>如 一帆，哪里都没有的字</source>
        <translation>such as 一帆: characters nowhere in it</translation>
    </message>
    <message>
        <source>不含的字</source>
        <translation>Characters left out</translation>
    </message>
    <message>
        <source>如 x 蛇 x sh-,-un，各位置上没有的</source>
        <translation>such as x 蛇 x sh-,-un: what is not at each position</translation>
    </message>
    <message>
        <source>各位置排除</source>
        <translation>Not at each position</translation>
    </message>
    <message>
        <source>如 一帆风顺，以它的末字开头</source>
        <translation>such as 一帆风顺: begins with its last character</translation>
    </message>
    <message>
        <source>接龙</source>
        <translation>After</translation>
    </message>
    <message>
        <source>声调(&amp;T)：</source>
        <translation>&amp;Tones:</translation>
    </message>
    <message>
        <source>韵母(&amp;F)：</source>
        <translation>&amp;Finals:</translation>
    </message>
    <message>
        <source>不含(&amp;W)：</source>
        <translation>&amp;Without:</translation>
    </message>
    <message>
        <source>排除(&amp;N)：</source>
        <translation>&amp;Not here:</translation>
    </message>
    <message>
        <source>接龙(&amp;A)：</source>
        <translation>&amp;After:</translation>
    </message>
</context>
</TS>
