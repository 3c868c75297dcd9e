set lmargin at screen 0.11
set rmargin at screen 0.95
set bmargin at screen 0.12
set tmargin at screen 0.90
set style data histograms
set style histogram clustered gap 1
set style fill pattern 1 border -1
set boxwidth 0.9
set title "Notes per folder, 1998–2001"
set ylabel "notes"
set key top left
set yrange [0:*]
set grid ytics
$data << EOD
Year Letters Recipes Travel Work
1998 12 7 3 20
1999 15 9 6 24
2000 11 12 9 18
2001 18 14 4 27
EOD
plot $data using 2:xtic(1) title columnheader, '' using 3 title columnheader, '' using 4 title columnheader, '' using 5 title columnheader
