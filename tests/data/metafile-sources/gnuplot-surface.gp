set lmargin at screen 0.11
set rmargin at screen 0.82
set bmargin at screen 0.12
set tmargin at screen 0.90
set title "Height map"
set view map
set pm3d at b
set palette rgbformulae 33,13,10
set isosamples 40,40
set samples 40,40
unset key
set xrange [-3:3]
set yrange [-3:3]
splot sin(x)*cos(y)*exp(-(x*x+y*y)/8) with pm3d
