#!/bin/sh
# A page set made from the command line, as the skin guide tells it: the
# guide's example definition saved as the single skin "harbour" with CR LF
# line ends, a bitmap for it, three pages with items assigned, shown, and
# checked the way the emulator reads them. Copy it and change the names.
#
#   sh page-set-example.sh [FOLDER]          everything goes into FOLDER (./harbour)
#
# It needs pagetool and skincheck (build/host/ after `make`) on the PATH, or
# PAGETOOL and SKINCHECK naming them, and ImageMagick's convert.
set -eu

PAGETOOL=${PAGETOOL:-pagetool}
SKINCHECK=${SKINCHECK:-skincheck}
folder=${1:-harbour}
mkdir -p "$folder"
cd "$folder"

# The definition, typed with the LF line ends of any Linux editor. sed puts
# a CR before every LF (run it once only: twice gives CR CR LF), and
# truncate takes the CR LF after the closing "*" off again.
cat > harbour.txt <<'DEFINITION'
255,255,255
014,044,084
006,026,062
6c1,281
012,006
196,029
010,040,230,250
000,300,000,324,024,324
31,0,0,008,006,232,024,001,001
33,0,0,008,027,150,044,000,000
00,1,4,014,056,070,116,048,324
00,1,4,092,056,148,116,108,324
00,1,4,170,056,226,116,168,324
00,1,4,014,124,070,184,000,388
00,1,4,092,124,148,184,060,388
00,1,4,170,124,226,184,120,388
07,2,5,006,190,078,214,000,000
07,2,5,084,190,156,214,000,000
07,2,5,162,190,234,214,000,000
30,0,0,008,222,232,256,001,000
01,2,0,006,260,050,290,000,000
04,2,0,102,260,138,290,000,000,02
04,2,0,146,260,182,290,000,000,03
02,2,0,190,260,234,290,000,000*
DEFINITION
sed -i 's/$/\r/' harbour.txt
truncate -s -2 harbour.txt

# The screen, and below it the spare area the definition points into: the
# popup's title strip and close button at y 300 to 344, the pressed tiles
# down to y 448. Paint it in any paint program afterwards.
convert -size 240x450 xc:'#0e2c54' BMP3:harbour.bmp

# Something to assign.
mkdir -p apps/games
printf 'notes\n' > apps/notes.txt

# Hot spots 2 to 7 are the tiles (page records 0 to 5), 8 to 10 the shared
# items (entries 0 to 2 of pages/page00.pmd), 13 and 14 the page buttons.
"$PAGETOOL" create pages harbour.bmp --names Harbour,Games,Tools
"$PAGETOOL" assign pages/page01.pmd 2 --file apps/notes.txt
"$PAGETOOL" assign pages/page01.pmd 3 --directory apps/games --label Games
"$PAGETOOL" assign pages/page01.pmd 4 --file pages/page03.pmd --label Tools
"$PAGETOOL" assign pages/page01.pmd 8 --file 'C:\Windows\notepad.exe' --label Notepad
"$PAGETOOL" assign pages/page02.pmd 2 --file pages/page01.pmd --label Back
"$PAGETOOL" move pages/page01.pmd 4 7
"$PAGETOOL" clear pages/page01.pmd 2
"$PAGETOOL" show pages/page01.pmd
"$PAGETOOL" show pages/page00.pmd
"$SKINCHECK" harbour.txt pages/page01.pmd pages/page02.pmd pages/page03.pmd pages/page00.pmd
