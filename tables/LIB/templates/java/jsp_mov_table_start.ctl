</table>
<table>
<caption>%_variable_name% (%_mov_occurs_size%)</caption>
