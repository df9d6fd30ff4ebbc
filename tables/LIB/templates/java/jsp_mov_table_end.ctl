</table>
<table>
