<tr><td>%_variable_name%.%_field_name%[%_field_occurs_size%]</td><td><input type="text" name="%_variable_name%.%_field_name%[%_field_occurs_size%]"/></td></tr>
