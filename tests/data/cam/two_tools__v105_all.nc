N100 ; Sign plate ;end
N110 ; Customer 42 ;end
N120 (Post Processor: All sixteen lines) ;end
N130 (Material Type: Machinable Wax) ;end
N140 (Material Size: X3.0000 Y2.0000 Z1.0000) ;end
N150 (Material Origin: X0.0000 Y0.0000 Z0.0000) ;end
N160 (Units: Inch) ;end
N170 G17 G40 G49 G80 G90 G94 G20 ;end
N180 S7639.0 ;end
N190 M03  ;end
N200 G0Z0.5 ;end
N210 G0 X0.0 Y0.0  ;end
N220 X0.5 Y0.5  ;end
N230 Z0.07  ;end
N240 G1Z-0.05F13.0 ;end
N250 G1 X1.5 F41.0  ;end
N260 Y1.0  ;end
N270 X0.5  ;end
N280 Y0.5  ;end
N290 G1Z-0.1F13.0 ;end
N300 G1 X1.5 F41.0  ;end
N310 Y1.0  ;end
N320 X0.5  ;end
N330 Y0.5  ;end
N340 G0Z0.5 ;end
N350 G0 X2.25 Y1.0  ;end
N360 Z0.07  ;end
N370 G1Z-0.05F13.0 ;end
N380 G3 X2.25 Y1.0 Z-0.05 I-0.25 J0.0 F41.0  ;end
N390 G1Z-0.1F13.0 ;end
N400 G3 X2.25 Y1.0 Z-0.1 I-0.25 J0.0 F41.0  ;end
N410 G0Z0.5 ;end
N420 M05 ;end
N430 T03 M06 ;end
N440 ; Tool 03 station 04: Cutter 3 ;end
N450 S3819.0 ;end
N460 M03  ;end
N470 G0 Z0.5  ;end
N480 X0.0 Y0.0  ;end
N490 X0.5 Y1.5  ;end
N500 Z0.07  ;end
N510 G1Z-0.05F6.0 ;end
N520 G1 X1.5 F20.0  ;end
N530 X1.0 Y1.8  ;end
N540 X0.5 Y1.5  ;end
N550 G1Z-0.08F6.0 ;end
N560 G1 X1.5 F20.0  ;end
N570 X1.0 Y1.8  ;end
N580 X0.5 Y1.5  ;end
N590 G1Z-0.1F6.0 ;end
N600 G1 X1.5 F20.0  ;end
N610 X1.0 Y1.8  ;end
N620 X0.5 Y1.5  ;end
N630 G0Z0.5 ;end
N640 M05 ;end
N650 M09 ;end
N660 M30 ;end
