set lmargin at screen 0.11
set rmargin at screen 0.95
set bmargin at screen 0.12
set tmargin at screen 0.90
set title "Damped oscillation"
set xlabel "t (s)"
set ylabel "amplitude"
set key top right box
set grid
set samples 400
set xrange [0:10]
plot exp(-x/4)*cos(2*x) title "e^{-t/4} cos 2t" lw 2 dt 1, \
     exp(-x/4) title "envelope" lw 2 dt 2 lc rgb "#c00000", \
     -exp(-x/4) notitle lw 2 dt 2 lc rgb "#c00000", \
     0.5*sin(x) title "0.5 sin t" lw 1.5 dt 4 lc rgb "#008000", \
     0.3*cos(3*x)*exp(-x/2) title "{/Symbol a} = 3" lw 1 dt (10,5,2,5) lc rgb "#0000c0"
