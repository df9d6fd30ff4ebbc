        Out_%_method_name% result = bean.%_method_name%(in);
%>
<table>
