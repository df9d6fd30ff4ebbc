<tr><td>%_variable_name%.%_field_name%</td><td><input type="text" name="%_variable_name%.%_field_name%"/></td></tr>
